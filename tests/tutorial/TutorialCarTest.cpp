// The tutorial car on the game clock: its speed steps and the camera, its contacts by stage and
// level, the release after a contact, its levels and the missile shot.
#include "engine/physics/ForceMode.h"
#include "engine/render/Camera.h"
#include "framework/flow/PoolMgr.h"
#include "tutorial/MyGuidanceDaoDanManager.h"
#include "tutorial/TutorialFixture.h"

using engine::RigidbodyConstraints;
using engine::Vector3;

namespace {

bool Has(RigidbodyConstraints all, RigidbodyConstraints flag) { return (int(all) & int(flag)) == int(flag); }

}  // namespace

class TutorialCarTest : public TutorialTest {
protected:
    void Drive() {
        UntilDriving();
        Control()->SetEnabled(true);
        Frames(1);
    }
    // Frames with the car held at start, so only the clock moves it on.
    void Hold(double s, Vector3 at) {
        double end = engine::Time::time() + s - 1e-9;
        while (engine::Time::time() < end) {
            Frames(1);
            Player()->transform()->SetPosition(at);
        }
    }
};

TEST_F(TutorialCarTest, SpeedStepsUpAndDownASecondApartAndTheCameraFollowsWhileItMoves) {
    Drive();
    auto* car = Control();
    Vector3 start = Player()->transform()->position();
    auto* cam = engine::Camera::main()->transform();
    Vector3 offset = start - cam->position();

    car->startAddUpSpeed = true;  // one drag movement, then the finger holds still
    Hold(1.0 / 60, start);
    EXPECT_FLOAT_EQ(car->playerCarCurSpeed, 3);
    for (float want : {6.0f, 9.0f, 10.0f, 10.0f}) {
        Hold(1, start);
        EXPECT_FLOAT_EQ(car->playerCarCurSpeed, want);
    }
    EXPECT_TRUE(Data::myGuidanceCameraIsFollow);
    Player()->transform()->SetPosition(start + Vector3(2, 0, 3));
    Frames(1);
    EXPECT_NEAR((Player()->transform()->position() - cam->position() - offset).magnitude(), 0, 0.25f)
        << "the camera keeps its offset from the moving car";

    car->startCutDownSpeed = true;  // the finger leaves
    Hold(1.0 / 60, start);
    EXPECT_FLOAT_EQ(car->playerCarCurSpeed, 7);
    for (float want : {4.0f, 1.0f, 0.0f}) {
        Hold(1, start);
        EXPECT_FLOAT_EQ(car->playerCarCurSpeed, want);
    }
    EXPECT_FALSE(Data::myGuidanceCameraIsFollow);
    Vector3 camAt = cam->position();
    Player()->transform()->SetPosition(start + Vector3(0, 0, 2));
    Frames(2);
    EXPECT_NEAR((cam->position() - camAt).magnitude(), 0, 1e-4f) << "a stopped car leaves the camera where it is";
}

struct ContactCase {
    int stage, level;
    bool pushed, otherKinematic, recoil;
};

class TutorialContactTest : public TutorialCarTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(TutorialContactTest, ContactsByStageAndLevel) {
    const ContactCase& c = GetParam();
    Drive();
    Data::curProcessIndex = c.stage;
    Control()->myGuidancePlayerCarLevel = c.level;
    // The first car ahead, on flat ground; drive straight into it.
    Teleport(Car(0), {0, 0.05f, 0});
    Teleport(Player(), {0, 0.05f, -4});
    Control()->startAddUpSpeed = true;
    bool touched = false;
    raised.clear();
    for (int i = 0; i < 90 && !touched; ++i) {
        Frames(1);
        touched = Has(Body(Player())->constraints(), RigidbodyConstraints::FreezePositionY);
    }
    ASSERT_TRUE(touched) << "no contact";
    Control()->startCutDownSpeed = true;
    Frames(8);
    float otherSpeed = Body(Car(0))->isKinematic() ? 0 : Body(Car(0))->velocity().z;
    EXPECT_EQ(otherSpeed > 8, c.pushed) << "the other car's speed " << otherSpeed;
    EXPECT_EQ(Body(Car(0))->isKinematic(), c.otherKinematic);
    EXPECT_EQ(Body(Player())->velocity().z < -2, c.recoil) << "the player's speed " << Body(Player())->velocity().z;
    EXPECT_EQ(Raised("guidance_09"), c.recoil);
    EXPECT_TRUE(Has(Body(Player())->constraints(), RigidbodyConstraints::FreezeRotation));
}

INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialContactTest,
                         ::testing::Values(ContactCase{0, 0, true, false, false},   // the first island: push 700
                                           ContactCase{1, 2, false, true, true},    // too weak: the car stands firm
                                           ContactCase{1, 3, true, false, false})); // strong enough: push 1000

TEST_F(TutorialCarTest, ASecondAfterAContactEndsOnlyTheHeightIsFreedOnTheGround) {
    Drive();
    Teleport(Car(0), {0, 0.05f, 0});
    Teleport(Player(), {0, 0.05f, -4});
    Control()->startAddUpSpeed = true;
    auto* body = Body(Player());
    ASSERT_TRUE(WaitFor([&] { return Has(body->constraints(), RigidbodyConstraints::FreezePositionY); }, 1.5));
    Control()->startCutDownSpeed = true;
    // The pushed car flies off; a second after the contact ends the height is free again, and
    // the rotation stays frozen while the car stands on the ground.
    ASSERT_TRUE(WaitFor([&] { return !Has(body->constraints(), RigidbodyConstraints::FreezePositionY); }, 2.5));
    EXPECT_FALSE(Control()->rcastIsHave);
    EXPECT_TRUE(Has(body->constraints(), RigidbodyConstraints::FreezeRotation));

    // Off the ground the same release frees the rotation too.
    Control()->rcastIsHave = true;
    body->SetConstraint(RigidbodyConstraints::FreezePositionY, true);
    Control()->UnlockRotation();
    EXPECT_FALSE(Has(body->constraints(), RigidbodyConstraints::FreezeRotationX));
    EXPECT_FALSE(Has(body->constraints(), RigidbodyConstraints::FreezePositionY));
}

TEST_F(TutorialCarTest, LevelsStopAtSixAndEveryRequestShowsAStarIcon) {
    Drive();
    int icons = 0;
    Hub()->myGuidance_UpdateXinXinIcon.Add([&] { ++icons; });
    Vector3 scale = Player()->transform()->localScale();
    float fov = engine::Camera::main()->fieldOfView;
    raised.clear();
    for (int i = 0; i < 8; ++i) Hub()->updateMyGuidancePlayerCarLevel.Invoke();
    EXPECT_EQ(Control()->myGuidancePlayerCarLevel, 6);
    EXPECT_EQ(icons, 8);
    EXPECT_NEAR(Player()->transform()->localScale().x, scale.x + 6 * 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(engine::Camera::main()->fieldOfView, fov + 18);
    EXPECT_EQ(std::count(raised.begin(), raised.end(), Data::Line("guidance_10")), 2) << "at the new levels 2 and 3";
}

TEST_F(TutorialCarTest, ReleasingFiresAHeldMissileThreeAheadAndOnlyThenLetsItGo) {
    Drive();
    auto count = [] { return int(engine::World::Current().FindObjectsOfType<MyGuidanceDaoDanManager>().size()); };
    // No missile held: the release only slows the car.
    Hub()->myGuidanceCreatSkill.Invoke();
    EXPECT_EQ(count(), 0);

    Data::canCreatSkill = true;
    Hub()->myGuidanceSettingDaoDanModeState.Invoke(true);
    ASSERT_TRUE(Control()->daoDanMode->activeSelf());
    // Without a missile to fire the car keeps holding it.
    auto* prefab = Control()->daoDanPrefab;
    Control()->daoDanPrefab = nullptr;
    Hub()->myGuidanceCreatSkill.Invoke();
    EXPECT_TRUE(Data::canCreatSkill);
    EXPECT_TRUE(Control()->daoDanMode->activeSelf());

    Control()->daoDanPrefab = prefab;
    Vector3 at = Player()->transform()->position();
    Hub()->myGuidanceCreatSkill.Invoke();
    EXPECT_FALSE(Data::canCreatSkill);
    EXPECT_FALSE(Control()->daoDanMode->activeSelf());
    EXPECT_FALSE(Control()->daoDanDirMode->activeSelf());
    auto missiles = engine::World::Current().FindObjectsOfType<MyGuidanceDaoDanManager>();
    ASSERT_EQ(missiles.size(), 1u);
    Vector3 d = missiles[0]->gameObject()->transform()->position() - at;
    EXPECT_NEAR(d.z, 3, 0.05f);
    EXPECT_NEAR(d.y, 0.7f, 0.05f);
    EXPECT_NE(missiles[0]->gameObject()->transform()->parent(), Player()->transform()) << "it flies on its own";
    // It passes the player's own car and ends after its 10 s.
    Seconds(10.2);
    Frames(1);
    EXPECT_EQ(count(), 0);
}
