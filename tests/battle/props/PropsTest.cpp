// Props on the game clock through real contacts and triggers: boxes in their slots, what each
// released prop does to the cars it meets, and how long it lasts.
#include <functional>
#include <map>

#include "battle/ArenaItems.h"
#include "battle/cars/DriverSwitch.h"
#include "battle/cars/Enemy.h"
#include "battle/MatchFixture.h"
#include "battle/props/Bingdan_hitManager.h"
#include "battle/props/CarProps.h"
#include "battle/props/Prop.h"
#include "battle/props/PropKind.h"
#include "battle/props/PropLook.h"
#include "battle/props/RefreshProp.h"
#include "battle/props/SkillEffectManager.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "framework/flow/PoolMgr.h"

using engine::GameObject;
using engine::Vector3;

// Releases props through CarProps::CreatKillEffect and checks what they do to cars placed by hand
// on a wide ring. SetUp parks the two match cars away from the middle; tests then spawn still
// cars, let the clock run and find the live effects by kind. Cars are moved by setting their
// position, and the time that follows lets contacts and triggers notice it.
// AccountData::curPlayerLevel is shared and also scales the spawned cars' props, so tests that
// raise it set it back to 1. The last tests cover box names, the pick-up glow, explosions and the
// shared meshes.
class PropsTest : public MatchTest {
protected:
    // A match on one big ring with the player and one still computer car, far from the middle.
    void SetUp() override {
        Start(OneRingArena(2, 30));
        Play();
        Park(PlayerCar(), {-20, 0, -20});
        Park(Car("Enemy1"), {20, 0, -20});
    }
    void Park(Actor* a, Vector3 at) {
        // The driver trees go off first, so the car stays where it is put; clearing the velocity
        // stops it from sliding on after an earlier push.
        DriverSwitch::SetTrees(a->gameObject(), false);
        a->transform()->SetPosition(at);
        a->transform()->SetEulerAngles({0, 0, 0});
        if (auto* b = a->GetComponent<engine::Rigidbody>()) b->SetVelocity({});
    }
    // A still computer car of the given model.
    Actor* Spawn(const std::string& name, Vector3 at, float heading = 0, int model = 1) {
        auto* g = engine::Instantiate(engine::LoadTemplate("Prefabs/Entity/EnemyCar/GameCar_" + std::to_string(model)));
        g->SetName(name);
        auto* a = g->GetComponent<Actor>();
        a->carIndex = model;
        Park(a, at);
        // Comes after Park, which turns the car to heading 0.
        a->transform()->SetEulerAngles({0, heading, 0});
        // A known base speed for the tests that scale it: a dash, for example, makes 4 into 20.
        a->data->Speed = 4;
        return a;
    }
    // The live effects of a kind.
    static std::vector<SkillEffectManager*> Effects(int kind) {
        std::vector<SkillEffectManager*> out;
        // Finished effects can stay in the world switched off, waiting in a pool, so only active
        // ones count as live.
        for (auto* m : engine::World::Current().FindObjectsOfType<SkillEffectManager>())
            if (m->curSkillEffIndex == kind && m->gameObject()->activeInHierarchy()) out.push_back(m);
        return out;
    }
    static Vector3 Velocity(Actor* a) { return a->GetComponent<engine::Rigidbody>()->velocity(); }
};

TEST_F(PropsTest, ShieldLastsByCarAndLevelAndBlocksMineMissileAndIceBomb) {
    struct Case {
        int model, level;
        float seconds;
    } cases[] = {{1, 1, 3}, {4, 1, 6}, {4, 3, 9}};  // car 4 adds 3 s at levels 1 and 3
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.model * 10 + c.level);
        AccountData::curPlayerLevel = c.level;
        // The cars stand 6 apart at x = -10, -4 and 2, so they do not touch one another.
        Actor* a = Spawn("Shielded" + std::to_string(n), {-10.0f + 6 * float(n), 0, 10}, 0, c.model);
        ++n;
        Frames(1);
        CarProps::CreatKillEffect(*a, PropKind::Shield);
        EXPECT_TRUE(SkillEffectManager::IsShielded(*a));
        EXPECT_TRUE(a->killIsCreat);
        // The end is bracketed by 0.1 s on both sides: a 6 s shield must still be up at 5.9 s and
        // gone at 6.1 s.
        Seconds(c.seconds - 0.1);
        EXPECT_TRUE(SkillEffectManager::IsShielded(*a));
        Seconds(0.2);
        EXPECT_FALSE(SkillEffectManager::IsShielded(*a));
        EXPECT_FALSE(a->killIsCreat);
    }
    // Back to level 1 before the second half, since the level counts for spawned cars too.
    AccountData::curPlayerLevel = 1;
    // A shielded car in front of a missile, an ice bomb and on a mine: nothing happens to it.
    Actor* target = Spawn("Target", {0, 0, 0});
    Actor* shooter = Spawn("Shooter", {0, 0, -8});
    Frames(1);
    CarProps::CreatKillEffect(*target, PropKind::Shield);
    CarProps::CreatKillEffect(*shooter, PropKind::Missile);
    Seconds(1);
    EXPECT_TRUE(Effects(PropKind::Missile).empty()) << "the missile ends on the shielded car";
    EXPECT_FALSE(target->data->LastHit);
    EXPECT_FALSE(target->daodanIsAttack);
    CarProps::CreatKillEffect(*shooter, PropKind::IceBomb);
    Seconds(1.5);
    EXPECT_FALSE(target->gameObject()->FindChild("bingdan_hit"));
    EXPECT_FALSE(Effects(PropKind::IceBomb).empty()) << "an ice bomb flies on past a shield";
    Frames(1);
    shooter->transform()->SetPosition({0, 0, 5});
    shooter->transform()->SetEulerAngles({0, 180, 0});
    CarProps::CreatKillEffect(*shooter, PropKind::Mine);  // dropped behind it, on the far side from the target
    auto mines = Effects(PropKind::Mine);
    ASSERT_EQ(mines.size(), 1u);
    Seconds(1.1);
    target->transform()->SetPosition(mines[0]->transform()->position());
    Seconds(0.2);
    EXPECT_TRUE(Effects(PropKind::Mine).empty()) << "used up by the shielded car";
    EXPECT_LT(Velocity(target).magnitude(), 2) << "not pushed";
    EXPECT_FALSE(target->data->LastHit);
}

TEST_F(PropsTest, MinePushesTheCarThatDrivesOnItAndCreditsItsOwner) {
    Actor* owner = Spawn("Owner", {0, 0, 0});
    Actor* victim = Spawn("Victim", {8, 0, 8});
    Frames(1);
    CarProps::CreatKillEffect(*owner, PropKind::Mine);
    auto mines = Effects(PropKind::Mine);
    ASSERT_EQ(mines.size(), 1u);
    Vector3 at = mines[0]->transform()->position();
    // The drop point is a child of the car and moves with it, so it is read before the owner is
    // moved away.
    Vector3 drop = owner->gameObject()->FindChild("dLeiCreatPoint")->transform()->position();
    EXPECT_NEAR(Vector3::Distance(at, drop), 0, 1e-3f) << "at the drop point behind the car";
    EXPECT_LT(at.z, 0);
    // Takes the owner off the spot, so that the victim is the car that meets the mine.
    owner->transform()->SetPosition({0, 0, 10});
    // The mine has grown to its full scale of 3 by now; the victim is put on it only after that.
    Seconds(1.1);
    EXPECT_FLOAT_EQ(mines[0]->transform()->localScale().x, 3);
    victim->transform()->SetPosition(at);
    Seconds(0.1);
    EXPECT_TRUE(Effects(PropKind::Mine).empty());
    Vector3 v = Velocity(victim);
    EXPECT_LT(v.x, -5);
    EXPECT_LT(v.z, -5);
    EXPECT_EQ(victim->data->LastHit.get(), owner->gameObject());
}

// The count is one missile plus one for each bonus level reached: 2 at level 1, 3 at level 3, 4 at
// level 6 and 5 at level 9. Missiles stand in pairs at 0.5 and then 1 to either side, and an odd
// count adds one in the middle.
TEST_F(PropsTest, MissileCountSpreadAndImpulseByCarAndLevel) {
    // Car 2 adds whole missiles at its levels 1, 3, 6 and 9 (positions 0, 2, 5 and 8).
    struct Case {
        int level;
        std::vector<float> xs;  // x offsets from the car, sorted
    } cases[] = {
        {1, {-0.5f, 0.5f}},
        {3, {-0.5f, 0, 0.5f}},
        {6, {-1, -0.5f, 0.5f, 1}},
        {9, {-1, -0.5f, 0, 0.5f, 1}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.level);
        AccountData::curPlayerLevel = c.level;
        Actor* a = Spawn("Tank" + std::to_string(c.level), {0, 0, -25}, 0, 2);
        Frames(1);
        CarProps::CreatKillEffect(*a, PropKind::Missile);
        auto ms = Effects(PropKind::Missile);
        ASSERT_EQ(ms.size(), c.xs.size());
        std::vector<std::pair<float, float>> got;
        for (auto* m : ms) {
            float yaw = m->transform()->eulerAngles().y;
            // Euler angles run from 0 to 360, so a missile turned left by 10 degrees reads 350 and
            // is brought back to -10 to compare with its offset of -1 times 10.
            got.push_back({m->transform()->position().x - a->transform()->position().x, yaw > 180 ? yaw - 360 : yaw});
        }
        // The world's search order is not relied on; sorting by x lines the missiles up with the
        // expected offsets.
        std::sort(got.begin(), got.end());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, c.xs[i], 1e-3f);
            EXPECT_NEAR(got[i].second, c.xs[i] * 10, 1e-2f) << "each turned by its offset";
        }
        // Ends this row's missiles, or the next row would count them along with its own.
        for (auto* m : ms) m->Finish();
        engine::Object::Destroy(a->gameObject());
        Frames(1);
    }
    AccountData::curPlayerLevel = 1;
    // One missile into a car: pushed along the flight, marked hit, the shooter credited.
    Actor* shooter = Spawn("Shooter", {0, 0, -8});
    Actor* target = Spawn("Target", {0, 0, 2});
    Frames(1);
    CarProps::CreatKillEffect(*shooter, PropKind::Missile);
    // Waits for the hit itself, at most 120 frames or 2 s, so the velocity is read right after the
    // impulse.
    for (int i = 0; i < 120 && !target->data->LastHit; ++i) Frames(1);
    EXPECT_EQ(target->data->LastHit.get(), shooter->gameObject());
    EXPECT_GT(Velocity(target).z, 20) << "an impulse of 50 along the missile";
    Frames(1);
    EXPECT_TRUE(target->daoDanHitTime) << "the hit stops its driving for a moment";
    Seconds(0.4);
    EXPECT_FALSE(target->daoDanHitTime);
    EXPECT_TRUE(Effects(PropKind::Missile).empty());
}

TEST_F(PropsTest, MissileEntersItsOwnerOrAFlyingCarWithoutEffect) {
    Actor* shooter = Spawn("Shooter", {0, 0, -8});
    Actor* flyer = Spawn("Flyer", {0, 0, 2});
    // The flag is all that sets this car apart from the target of the missile test before, which
    // stood at the same place and was credited as hit.
    flyer->flying = true;
    Frames(1);
    CarProps::CreatKillEffect(*shooter, PropKind::Missile);
    Seconds(1.5);
    EXPECT_FALSE(flyer->data->LastHit);
    EXPECT_TRUE(Effects(PropKind::Missile).empty()) << "ended on the flying car all the same";
}

// AddSpeed holds what the dash added, 20 - 4 = 16, and that is what its end takes off again. A
// second dash must not multiply the raised speed, which would give 100; it only starts the time
// anew.
TEST_F(PropsTest, DashGivesFiveTimesTheSpeedOnceAndTakesItBack) {
    AccountData::curPlayerLevel = 1;
    Actor* a = Spawn("Dasher", {0, 0, 0});
    Frames(1);
    CarProps::CreatKillEffect(*a, PropKind::Dash);
    EXPECT_FLOAT_EQ(a->data->Speed, 20);
    Seconds(0.25);
    CarProps::CreatKillEffect(*a, PropKind::Dash);  // again while dashing
    EXPECT_FLOAT_EQ(a->data->Speed, 20) << "never above five times";
    EXPECT_FLOAT_EQ(a->data->AddSpeed, 16);
    // 0.65 s after the first dash but only 0.4 s after the second; 0.2 s later the second has run
    // out as well.
    Seconds(0.4);
    EXPECT_FLOAT_EQ(a->data->Speed, 20) << "the second dash runs its own full time";
    Seconds(0.2);
    EXPECT_FLOAT_EQ(a->data->Speed, 4);
    EXPECT_FLOAT_EQ(a->data->AddSpeed, 0);
    EXPECT_FALSE(a->killIsCreat);
}

TEST_F(PropsTest, IceBombFreezesComputerCarByOwnerBonusAndThePlayerForThreeSecondsAfterReuse) {
    // Car 6's ice-bomb bonus at level 3: 1 + 1 = 2 s more.
    AccountData::curPlayerLevel = 3;
    Actor* owner = Spawn("Owner", {0, 0, -8}, 0, 6);
    Actor* target = Spawn("Target", {0, 0, 2});
    Frames(1);
    CarProps::CreatKillEffect(*owner, PropKind::IceBomb);
    // The freeze appears as a child of the car that was hit, so its arrival starts the timing
    // below, within at most 2 s.
    for (int i = 0; i < 120 && !target->gameObject()->FindChild("bingdan_hit"); ++i) Frames(1);
    GameObject* freeze = target->gameObject()->FindChild("bingdan_hit");
    ASSERT_TRUE(freeze);
    Frames(1);
    EXPECT_TRUE(target->bingDanIs);
    // With the frame above this is just over 4.8 s into a 5 s freeze; the next 0.3 s carry it past
    // the end.
    Seconds(4.8);
    EXPECT_TRUE(target->bingDanIs);
    Seconds(0.3);
    EXPECT_FALSE(target->bingDanIs) << "3 + 2 s";
    EXPECT_FALSE(target->gameObject()->FindChild("bingdan_hit"));
    // The player's car, with the same pooled freeze: 3 s, no owner kept from before.
    Actor* me = PlayerCar();
    // The player's car is off until the joystick's first drag. It has to be on here, or the freeze
    // switching it off would not show.
    me->SetEnabled(true);
    Park(me, {0, 0, 2});
    // Clears the line of fire, so the second bomb reaches the player's car now standing on the
    // target's old place.
    target->transform()->SetPosition({10, 0, 10});
    Frames(1);
    CarProps::CreatKillEffect(*owner, PropKind::IceBomb);
    for (int i = 0; i < 120 && !me->gameObject()->FindChild("bingdan_hit"); ++i) Frames(1);
    GameObject* again = me->gameObject()->FindChild("bingdan_hit");
    ASSERT_TRUE(again);
    EXPECT_EQ(again, freeze) << "the pooled copy";
    // An owner left in the reused copy would bring its 2 s bonus along and stretch the player's
    // freeze from 3 s to 5 s.
    EXPECT_FALSE(again->GetComponent<Bingdan_hitManager>()->actorSelf);
    EXPECT_FALSE(me->enabled()) << "the player's controller is off";
    Seconds(2.9);
    EXPECT_FALSE(me->enabled());
    Seconds(0.2);
    EXPECT_TRUE(me->enabled());
    AccountData::curPlayerLevel = 1;
}

// A slick leaves a car 0.3 of its current speed, so two of them make 10 into 3 and then 0.9.
// Leaving one must undo just its own share, whichever it is, until the full 10 is back and
// downSpeed is 0.
TEST_F(PropsTest, OverlappingSlicksGiveBackExactlyWhatTheyTook) {
    Actor* a = Spawn("Dropper", {0, 0, 0});
    Actor* car = Spawn("Driver", {10, 0, 10});
    Frames(1);
    CarProps::CreatKillEffect(*a, PropKind::OilDrum);
    a->transform()->SetPosition({0, 0, 3});  // a second slick partly over the first
    CarProps::CreatKillEffect(*a, PropKind::OilDrum);
    a->transform()->SetPosition({-20, 0, 10});
    Seconds(1.5);
    auto slicks = Effects(PropKind::OilDrum);
    ASSERT_EQ(slicks.size(), 2u);
    // The first slick was dropped 3 further back, so the smaller z is its own; the order of the
    // list says nothing about it.
    float first = std::min(slicks[0]->transform()->position().z, slicks[1]->transform()->position().z);
    car->data->Speed = 10;
    // The centres are 3 apart, so this point lies 1.5 from both.
    car->transform()->SetPosition({0, 0, first + 1.5f});  // inside both
    Seconds(0.1);
    EXPECT_NEAR(car->data->Speed, 10 * 0.3f * 0.3f, 1e-4f);
    // Still 1.5 from the first slick but 4.5 from the second.
    car->transform()->SetPosition({0, 0, first - 1.5f});  // out of the second only
    Seconds(0.1);
    EXPECT_NEAR(car->data->Speed, 3, 1e-4f);
    car->transform()->SetPosition({10, 0, 10});
    Seconds(0.1);
    EXPECT_NEAR(car->data->Speed, 10, 1e-4f);
    EXPECT_NEAR(car->data->downSpeed, 0, 1e-4f);
    // A slick that ends under a car gives its speed back too.
    car->transform()->SetPosition({0, 0, first + 1.5f});
    Seconds(0.1);
    // The car does not drive out here, so the ending slicks themselves have to give back the 9.1
    // they took.
    for (auto* s : slicks) s->Finish();
    Frames(1);
    EXPECT_NEAR(car->data->Speed, 10, 1e-4f);
}

// Unlike oil, smoke does not add up: two clouds take the same 0.7 of the turning speed as one. The
// loss must stay until the last cloud is left, so leaving one of two may not clear it.
TEST_F(PropsTest, SmokeSlowsComputerTurningWhileInsideAnyCloud) {
    Actor* a = Spawn("Smoker", {0, 0, 0});
    Actor* car = Spawn("Driver", {10, 0, 10});
    Actor* me = PlayerCar();
    Frames(1);
    CarProps::CreatKillEffect(*a, PropKind::Smoke);
    a->transform()->SetPosition({0, 0, 3});
    CarProps::CreatKillEffect(*a, PropKind::Smoke);
    a->transform()->SetPosition({-20, 0, 10});
    Seconds(0.5);
    ASSERT_EQ(Effects(PropKind::Smoke).size(), 2u);
    car->transform()->SetPosition({0, 0, -1.5f});  // both clouds
    me->transform()->SetPosition({1.5f, 0, -1.5f});
    Seconds(0.1);
    EXPECT_FLOAT_EQ(car->data->downRotateSpeed, 0.7f * car->mRotation);
    EXPECT_FLOAT_EQ(me->data->downRotateSpeed, 0) << "the player's car is not affected";
    // 1.5 behind the first cloud's drop and 4.5 behind the second's, on the same 3-unit spacing as
    // the slicks.
    car->transform()->SetPosition({0, 0, -4.5f});  // left the second, still in the first
    Seconds(0.1);
    EXPECT_FLOAT_EQ(car->data->downRotateSpeed, 0.7f * car->mRotation);
    car->transform()->SetPosition({10, 0, 10});
    Seconds(0.1);
    EXPECT_FLOAT_EQ(car->data->downRotateSpeed, 0);
}

TEST_F(PropsTest, SlotsHoldUnlockedKindsRefillAfterTenSecondsAndGoToOneTaker) {
    ArenaItemsDef items;
    items.props = {{0, 0, 0}, {8, 0, 0}};
    ArenaItems::Build(items);
    auto* spawner = engine::World::Current().FindObjectOfType<RefreshProp>();
    ASSERT_TRUE(spawner);
    Frames(1);
    auto boxes = engine::World::Current().FindObjectsOfType<Prop>();
    ASSERT_EQ(boxes.size(), 2u);
    for (auto* b : boxes) EXPECT_EQ(Prop::KindOf(b->gameObject()->name()), PropKind::Missile) << "a fresh profile: missiles only";
    // Two cars on one box in the same step: one takes it.
    Seconds(1.1);  // grown in
    // The two cars face each other at equal distances from the box in slot 0, so they reach it
    // together.
    Actor* x = Spawn("TakerX", {0, 0, -1.6f});
    Actor* y = Spawn("TakerY", {0, 0, 1.6f}, 180);
    Seconds(0.2);
    // (A computer car fires a missile as soon as something lies ahead, so the kind tells who took it.)
    EXPECT_NE(x->curKillIndex == PropKind::Missile, y->curKillIndex == PropKind::Missile);
    EXPECT_EQ(engine::World::Current().FindObjectsOfType<Prop>().size(), 1u);
    // Both cars leave the slot, so neither can take the new box as soon as it appears.
    x->transform()->SetPosition({-10, 0, 10});
    y->transform()->SetPosition({10, 0, 10});
    // At most 9.7 s after the pick-up, so the slot must still be empty; the next half second
    // passes the 10 s mark.
    Seconds(9.5);
    EXPECT_EQ(engine::World::Current().FindObjectsOfType<Prop>().size(), 1u);
    Seconds(0.5);
    EXPECT_EQ(engine::World::Current().FindObjectsOfType<Prop>().size(), 2u) << "refilled after 10 s";
    // The name shows that the same slot, 0, was filled again, with kind 2, the missile.
    EXPECT_TRUE(Find("Items/RefreshProp/0_DaoDanProp_2"));
}

// The stored list is numbers joined by underscores. Entries that are no kind are dropped one by
// one, so 9_-1_3 keeps only 3; when nothing is left, as with 7_x or an empty string, the missile
// (2) stands in, so the result is not empty.
TEST_F(MatchTest, UnlockedKindsDropWhatIsNoPropAndFallBackToTheMissile) {
    struct Case {
        const char* stored;
        std::vector<int> kinds;
    } cases[] = {{"2", {2}}, {"0_4_6", {0, 4, 6}}, {"9_-1_3", {3}}, {"7_x", {2}}, {"", {2}}};
    for (auto& c : cases) {
        engine::PlayerPrefs::SetString("UnlockKillIndex", c.stored);
        EXPECT_EQ(PropKind::Unlocked(), c.kinds) << c.stored;
    }
}

// A box name is slot, word and kind joined by underscores. The slot is the number in front and may
// have two digits, the kind is the number at the end, and a part that is missing or no number
// gives -1.
TEST(PropNameTest, BoxNamesCarrySlotAndKind) {
    EXPECT_EQ(Prop::SlotOf("3_HuDunProp_0"), 3);
    EXPECT_EQ(Prop::KindOf("3_HuDunProp_0"), 0);
    EXPECT_EQ(Prop::KindOf("12_YanWuDanProp_6"), 6);
    EXPECT_EQ(Prop::SlotOf("x_DaoDanProp_2"), -1);
    EXPECT_EQ(Prop::KindOf("3_DaoDanProp"), -1);
    EXPECT_EQ(Prop::GetSkillType(1), 5);
    EXPECT_EQ(Prop::GetSkillType(0), 6);
}

TEST_F(PropsTest, PickUpGlowFliesFromTheBoxIntoThePlayersCarAndGoesBackToThePool) {
    Actor* me = PlayerCar();
    ArenaItemsDef items;
    items.props = {{-20, 0, -18.4f}};  // just ahead of the parked player: it touches the box as it grows in
    ArenaItems::Build(items);
    for (int i = 0; i < 180 && !AccountData::killIsProp; ++i) Frames(1);
    ASSERT_TRUE(AccountData::killIsProp) << "the player took the box";
    // Stops just short of the 0.3 s delay. The loop below then steps frame by frame for up to 0.2
    // s, to catch the glow near its start, before it has flown far.
    Seconds(0.25);
    EXPECT_TRUE(Effects(-1).empty()) << "the glow follows the pick-up by 0.3 s";
    engine::Ref<SkillEffectManager> glow;
    for (int i = 0; i < 12 && !glow; ++i) {
        Frames(1);
        // The glow is no prop of its own and carries the kind -1.
        if (auto live = Effects(-1); !live.empty()) glow = live[0];
    }
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->gameObject()->name(), "GuangQuan");
    EXPECT_EQ(glow->actor.get(), me);
    EXPECT_NEAR(glow->transform()->position().y, 1, 0.5f) << "it starts a unit above the box";
    auto gap = [&] { return (glow->transform()->position() - me->transform()->position()).magnitude(); };
    float before = gap();
    Frames(2);
    EXPECT_LT(gap(), before) << "flying into the car";
    Seconds(0.5);
    EXPECT_TRUE(Effects(-1).empty()) << "arrived";
    // The Ref still holds, so the glow was switched off and not destroyed; the pool check below
    // confirms where it went.
    ASSERT_TRUE(glow) << "kept for the next pick-up";
    EXPECT_FALSE(glow->gameObject()->activeSelf());
    auto* pool = FrameWork::PoolMgr::Instance()->GetGameObjectPool("GuangQuan");
    ASSERT_TRUE(pool);
    EXPECT_TRUE(pool->Contains(engine::Ref<GameObject>(glow->gameObject())));
}

TEST_F(PropsTest, AnExplosionBurstsWhereTheMissileHits) {
    Actor* target = Car("Enemy1");
    // 8 units straight ahead of the player's parked car, which faces along z.
    Park(target, {-20, 0, -12});
    CarProps::CreatKillEffect(*PlayerCar(), PropKind::Missile);
    auto explosions = [] {
        std::vector<engine::ParticleSystem*> out;
        for (auto* ps : engine::World::Current().FindObjectsOfType<engine::ParticleSystem>())
            if (ps->gameObject()->name() == "Explosion") out.push_back(ps);
        return out;
    };
    for (int i = 0; i < 120 && explosions().empty(); ++i) Frames(1);
    ASSERT_FALSE(explosions().empty()) << "the missile hit";
    // Gives the burst two frames to put out particles; with none, the loop below would check
    // nothing.
    Frames(2);
    auto* ps = explosions()[0];
    ASSERT_GT(ps->particleCount(), 0u);
    // The car stands about 23 units from the arena's middle, so a burst placed there would miss
    // the limit of 4 by far.
    for (auto& p : ps->emitter().Particles()) ASSERT_LT((p.position - target->transform()->position()).magnitude(), 4) << "at the car, not at the arena's middle";
}

// The props' figures are made for every car and box: one mesh per shape and size serves them all,
// the same as a mesh made for that part alone.
TEST_F(PropsTest, EveryCarsPropFiguresShareOneMeshPerShapeAndSize) {
    // Maps each figure part's path to the address of its mesh. Paths begin at SkillMode and leave
    // out the car's name, so the same part has the same key on both cars.
    auto parts = [](Actor* car) {
        std::map<std::string, const engine::Mesh*> out;
        // A std::function, because the walk calls itself for the children.
        std::function<void(engine::GameObject*, const std::string&)> walk = [&](engine::GameObject* g, const std::string& path) {
            if (auto* f = g->GetComponent<engine::MeshFilter>()) out[path] = f->sharedMesh.get();
            for (int i = 0; i < g->childCount(); ++i) walk(g->GetChild(i), path + "/" + g->GetChild(i)->name());
        };
        walk(car->gameObject()->FindChild("SkillMode"), "SkillMode");
        return out;
    };
    auto a = parts(Car("Enemy1")), b = parts(Car(Actor::PlayerCarName()));
    ASSERT_GE(a.size(), size_t(PropKind::Count)) << "every kind's figure rides on the roof";
    ASSERT_EQ(a.size(), b.size());
    // Compares addresses, not contents: equal copies would fail. A path that the second car lacks
    // reads as null from the map and fails as well.
    for (auto& [path, mesh] : a) EXPECT_EQ(mesh, b[path]) << path;

    auto same = [](const engine::Mesh& x, const engine::Mesh& y) {
        // Exact comparison is fine for these floats, as both meshes come from the same figures.
        return x.positions == y.positions && x.normals == y.normals && x.uvs == y.uvs && x.colors == y.colors && x.indices == y.indices;
    };
    EXPECT_TRUE(same(*PropLook::Shared::Cylinder(0.3f, 0.7f, 16), engine::Mesh::Cylinder(0.3f, 0.7f, 16)));
    EXPECT_TRUE(same(*PropLook::Shared::Ring(0.29f, 0.33f, 0.08f, 20), engine::Mesh::Ring(0.29f, 0.33f, 0.08f, 20)));
    EXPECT_TRUE(same(*PropLook::Shared::Sphere(0.14f, 10, 8), engine::Mesh::Sphere(0.14f, 10, 8)));
    EXPECT_TRUE(same(*PropLook::Shared::Box({0.5f, 0.05f, 0.18f}), engine::Mesh::Box({0.5f, 0.05f, 0.18f})));
    EXPECT_TRUE(same(*PropLook::Shared::Wedge({0.6f, 0.2f, 0.7f}), engine::Mesh::Wedge({0.6f, 0.2f, 0.7f})));
    // Equal arguments must give the very same mesh. The two lines after it guard the opposite
    // case: a different segment count or the same box sides in another order must not share one.
    EXPECT_EQ(PropLook::Shared::Sphere(0.14f, 10, 8), PropLook::Shared::Sphere(0.14f, 10, 8));
    EXPECT_NE(PropLook::Shared::Sphere(0.14f, 10, 8), PropLook::Shared::Sphere(0.14f, 10, 9));
    EXPECT_NE(PropLook::Shared::Box({1, 2, 3}), PropLook::Shared::Box({1, 3, 2}));
}
