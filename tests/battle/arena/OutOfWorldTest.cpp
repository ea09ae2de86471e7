// Cars that leave the world: a flight step from a point where the arc degenerates stays bounded
// and comes nearer the landing point, and a car below the water or beyond the catch wall (which
// it may pass between two physics steps) is out, so the match ends.
#include <cmath>

#include "battle/arena/Arc.h"
#include "battle/arena/RaycastHitCarDown.h"
#include "battle/MatchFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

using engine::Vector3;

TEST(ArcStepTest, EveryStepComesNearerTheTargetAndStaysFinite) {
    const Vector3 land{-2, 0, 15};
    // From far off the arc is nearly a half circle about the midpoint: it comes nearer slowly,
    // but it must never run away.
    struct Case {
        const char* what;
        Vector3 from;
        bool lands;
    } cases[] = {
        {"an ordinary flight", {-10.5f, 4.7f, 9.6f}, true},
        {"straight above the landing point", {-2, 12, 15}, true},
        {"straight below it", {-2, -12, 15}, true},
        {"thrown far off by the physics", {-717, 959, -845}, false},
        {"very far off", {58189, -1.07e7f, 72786}, false},
    };
    for (const auto& c : cases) {
        Vector3 p = c.from;
        for (int i = 0; i < 400; ++i) {
            Vector3 next = ArcStep(p, land, 3, 0.05f);
            ASSERT_TRUE(std::isfinite(next.x) && std::isfinite(next.y) && std::isfinite(next.z)) << c.what << " step " << i;
            ASSERT_LE(Vector3::Distance(next, land), Vector3::Distance(p, land) + 1e-3f) << c.what << " step " << i;
            p = next;
        }
        if (c.lands) {
            EXPECT_LT(Vector3::Distance(p, land), 1.0f) << c.what << ": lands within 400 steps (4 s)";
        }
    }
    // The ordinary arc rises above the straight line on its way.
    Vector3 mid = cases[0].from;
    float highest = mid.y;
    for (int i = 0; i < 30; ++i) highest = std::max(highest, (mid = ArcStep(mid, land, 3, 0.05f)).y);
    EXPECT_GT(highest, 4.7f);
}

TEST_F(MatchTest, ACarBelowTheWaterOrBeyondTheWallIsOutAndTheMatchEnds) {
    Start(OneRingArena(3));
    Play();
    HoldStill("Enemy1");
    HoldStill("Enemy2");
    auto place = [](Actor* a, Vector3 p) {
        if (auto* b = a->GetComponent<engine::Rigidbody>()) {
            b->SetIsKinematic(true);  // stays put, touching nothing, as after a flight that "landed" far off
            b->SetUseGravity(false);
        }
        a->transform()->SetPosition(p);
    };
    place(Car("Enemy1"), {12, -60, 30});    // under the water, away from the knock-out area's reach
    place(Car("Enemy2"), {300, 8, 0});      // far beyond the catch wall, high above the sea
    Frames(2);
    EXPECT_EQ(GameData::Instance()->CarList.size(), 1u);
    EXPECT_FALSE(engine::GameObject::Find("Enemy1"));
    EXPECT_FALSE(engine::GameObject::Find("Enemy2"));
    Seconds(4);
    EXPECT_EQ(world.scenes().activeSceneName(), "GameOverScene") << "the player, alone, has won";
    EXPECT_TRUE(GameData::Instance()->IsWin);
}

TEST_F(MatchTest, AKnockBackTriggerThrowsOtherCarsBackAndBreaksBlocks) {
    Start(OneRingArena(3, 20));
    Play();
    HoldStill("Enemy1");
    HoldStill("Enemy2");
    Actor* me = PlayerCar();
    me->transform()->SetPosition({0, 0, 0});
    me->transform()->SetEulerAngles({0, 0, 0});
    auto* trigger = engine::GameObject::Create("KnockBack", me->gameObject());
    trigger->transform()->SetLocalPosition({0, 0.5f, 4});
    trigger->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    static_cast<engine::BoxCollider*>(trigger->GetComponent<engine::BoxCollider>())->SetSize({3, 2, 3});
    trigger->AddComponent<RaycastHitCarDown>();
    // A computer car facing the player drives into it: thrown back against its own heading.
    Actor* other = Car("Enemy1");
    other->transform()->SetEulerAngles({0, 180, 0});
    other->transform()->SetPosition({0, 0, 7});
    Frames(2);
    other->transform()->SetPosition({0, 0, 4});
    Frames(2);
    auto* body = other->GetComponent<engine::Rigidbody>();
    EXPECT_GT(body->velocity().z, 20) << "30 against its heading (-z)";
    EXPECT_TRUE(other->daoDanHitTime) << "stopped for a moment, as by a missile";
    // The trigger's own car is not thrown; a block in it is gone.
    EXPECT_FALSE(me->daodanIsAttack || me->daoDanHitTime);
    auto* block = engine::GameObject::Create("Block");
    block->SetTag("Obstacle");
    block->transform()->SetPosition({8, 0.6f, 0});
    block->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    block->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    engine::Ref<engine::GameObject> ref(block);
    Frames(2);
    ASSERT_TRUE(ref);
    block->transform()->SetPosition(me->transform()->TransformPoint({0, 0.5f, 4}));
    Frames(3);
    EXPECT_FALSE(ref);
}
