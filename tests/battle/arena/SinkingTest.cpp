// The sinking schedule on the game clock: a warning 5 s before the countdown ends, the ring going
// down to -20 over 3 s, hidden, the next ring; the danger tip for a player on the warned ring.
#include "battle/MatchFixture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

namespace {

// Four rings in a row, each with its masks: rings 1 and 2 sink, 0 and 3 stay.
const char* kRow =
    "ring 0 disc 0 0 6\nring 1 disc 14 0 5\nring 2 disc 28 0 5\nring 3 disc 42 0 5\n"
    "link 1 0 1 3\nlink 2 1 2 3\nlink 3 2 3 3\n"
    "spawn -2 0 0\nspawn 2 0 0\nwater -1.4\nwall 60\ncamera 20 40 -40 48 45\nfollow 0 21 17\n";

}  // namespace

TEST_F(MatchTest, RingsWarnSinkAndHideOnTheScheduleWithTheDangerTip) {
    Start(kRow);
    Play();
    HoldStill("Enemy1");
    auto* hub = FrameWork::DelegateMgr::Instance();
    int tips = 0, danger = 0, cancels = 0;
    // The duration is checked inside the listener, so a tip with another time fails as it is
    // raised, while the counter tells how many came.
    hub->giveTip.Add([&](const engine::Color&, float t, const std::string&) {
        ++tips;
        EXPECT_EQ(t, 5);
    });
    hub->dangerousTipAnim.Add([&] { ++danger; });
    hub->cancelTip.Add([&] { ++cancels; });
    // Looks the ring up by path on each call. It must still find a ring that has been hidden,
    // since the checks below read activeSelf and the position through it.
    auto ring = [](int n) { return engine::GameObject::Find("Map/Racetrack" + std::to_string(n)); };
    auto mask = [&](int n) { return ring(n)->FindChild("Mask"); };
    Actor* me = PlayerCar();
    Actor* other = Car("Enemy1");
    other->transform()->SetPosition({42, 0, 0});  // out of the way, on the ring that stays
    me->transform()->SetPosition({14, 0, 0});     // on ring 1
    double t0 = engine::Time::time();
    // Runs only what is left up to t seconds after t0, so the frames spent in between do not push
    // later checkpoints back: after 7.0 and 65 more frames, until(9.9) still stops at 9.9.
    auto until = [&](double t) { Seconds(t0 + t - engine::Time::time()); };

    until(4.8);
    EXPECT_FALSE(mask(1)->activeSelf());
    EXPECT_EQ(tips, 0);
    EXPECT_EQ(danger, 0) << "no tip before the first warning";
    until(5.2);
    EXPECT_TRUE(mask(1)->activeSelf());
    EXPECT_TRUE(ring(1)->FindChild("RacetrackBridgeMask")->activeSelf());
    EXPECT_TRUE(GameData::Instance()->isFlicker);
    EXPECT_EQ(me->mapIndex, 1);
    until(7.0);
    EXPECT_EQ(tips, 1) << "one tip per warning";
    EXPECT_GE(danger, 100) << "the danger warning every frame";
    EXPECT_EQ(cancels, 0);
    me->transform()->SetPosition({0, 0, 0});  // away to ring 0
    // A few frames for the move to ring 0 to be noticed before the danger count is taken; from
    // then on it must stand still.
    Frames(5);
    int dangerBefore = danger;
    Frames(60);
    EXPECT_EQ(danger, dangerBefore);
    EXPECT_GE(cancels, 60) << "cancelled every frame while elsewhere";
    EXPECT_FALSE(GameData::Instance()->isTip);

    until(9.9);
    EXPECT_NEAR(ring(1)->transform()->position().y, 0, 1e-4) << "down only when the countdown ends";
    // Half way through the descent from 10 to 13 s. The wide bounds only ask that the ring is
    // moving and has not arrived, whatever the shape of its motion.
    until(11.5);
    float y = ring(1)->transform()->position().y;
    EXPECT_LT(y, -1);
    EXPECT_GT(y, -20);
    until(13.1);
    EXPECT_FALSE(ring(1)->activeSelf());
    EXPECT_NEAR(ring(1)->transform()->position().y, -20, 1e-3);
    EXPECT_EQ(GameMgr::Instance()->curUpdateMapIndex, 1);
    // The countdown starts over at about 13 s, when the ring is down, so 0.1 s later nearly all of
    // its 10 s must be left.
    EXPECT_GT(GameData::Instance()->RetainTime, 9.8f);
    EXPECT_FALSE(GameData::Instance()->isFlicker);

    // The second round counts from 13 s: warning at 13 + 5 = 18, going down at 23, hidden at 26.
    // The checkpoints sit just around these times.
    until(17.9);
    EXPECT_FALSE(mask(2)->activeSelf());
    until(18.2);
    EXPECT_TRUE(mask(2)->activeSelf());
    until(26.2);
    EXPECT_FALSE(ring(2)->activeSelf());

    until(45);
    EXPECT_TRUE(ring(0)->activeSelf());
    EXPECT_TRUE(ring(3)->activeSelf());
    EXPECT_FALSE(mask(3)->activeSelf()) << "the last ring is never warned of";
    EXPECT_EQ(GameData::Instance()->RetainTime, 0);
}

TEST_F(MatchTest, ARingWithoutItsOwnMaskIsNeverWarned) {
    Start(std::string(kRow) + "nomask 1\n");
    Play();
    HoldStill("Enemy1");
    // Long enough to pass both the moment ring 1 would be warned, 5 s, and the end of the
    // countdown, 10 s.
    Seconds(12);
    EXPECT_TRUE(engine::GameObject::Find("Map/Racetrack1")->activeSelf());
    EXPECT_FALSE(GameData::Instance()->isFlicker);
    EXPECT_EQ(GameMgr::Instance()->curUpdateMapIndex, 0);
}

TEST_F(MatchTest, TheArenaGroundCarriesANavigationMeshAcrossItsPlanks) {
    Start(kRow);
    ASSERT_TRUE(engine::NavMesh::IsBuilt());
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath({0, 0, 0}, {42, 0, 0}, engine::NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << "ring 0 to ring 3 over three planks";
    engine::NavMeshHit hit;
    // The point is about 10.6 from the centres of rings 0 and 1, whose radii are 6 and 5, so both
    // edges lie well outside the search distance of 1.
    EXPECT_FALSE(engine::NavMesh::SamplePosition({7, 0, 8}, hit, 1.0f)) << "no mesh over the water";
}
