// The computer drivers on their trees: what the decision targets, how a pushed command takes
// over from patrol, the flee and beaten timings and the warned patrol's goal.
#include <cmath>
#include <limits>

#include "battle/cars/DriverSwitch.h"
#include "battle/cars/Enemy.h"
#include "battle/drivers/BaseAction.h"
#include "battle/drivers/tasks/PatrolAction.h"
#include "battle/MatchFixture.h"
#include "data/profile/GameConst.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "base/Tools.h"

using AI::COMMANDTYPE;
using engine::Vector3;

namespace {

// Two rings side by side, each with its flee point, joined by a plank.
std::string TwoRings() {
    return "ring 0 disc 0 0 14\nring 1 disc 40 0 8\nflee 0 0 0\nflee 1 31 0\nlink 1 0 1 3\n"
           "spawn -10 -10 0\nspawn 10 -10 0\ncamera 0 30 -30 48 45\nfollow 0 21 17\n";
}

}  // namespace

class DriverTreesTest : public MatchTest {
protected:
    void SetUp() override {
        Start(TwoRings());
        Play();
        HoldStill("Enemy1");
        Car("Enemy1")->transform()->SetPosition({-10, 0, -6});
        PlayerCar()->transform()->SetPosition({-6, 0, 10});
    }
    Enemy* Spawn(const std::string& name, Vector3 at, float quality = 100) {
        auto* g = engine::Instantiate(engine::LoadTemplate("Prefabs/Entity/EnemyCar/GameCar_1"));
        g->SetName(name);
        g->transform()->SetPosition(at);
        auto* e = g->GetComponent<Enemy>();
        e->data->Quality = quality;
        e->data->Speed = 4;
        e->bingDanIs = false;
        return e;
    }
    // The car's tree of that name, switched on alone.
    static engine::bt::BehaviorTree* Tree(Enemy* e, const std::string& name) {
        for (auto* t : e->gameObject()->GetComponents<engine::bt::BehaviorTree>())
            if (t->behaviorName == name) {
                t->SetEnabled(true);
                return t;
            }
        return nullptr;
    }
    // All three trees on, ticking in their order every frame, as in a match.
    static void AllTrees(Enemy* e) {
        for (auto* t : e->gameObject()->GetComponents<engine::bt::BehaviorTree>()) t->SetEnabled(true);
    }
    static std::shared_ptr<AI::CommandArgBD> Command(COMMANDTYPE t, engine::GameObject* target) {
        auto cmd = std::make_shared<AI::CommandArgBD>();
        cmd->CommandType = t;
        cmd->Target = target;
        return cmd;
    }
    static COMMANDTYPE Waiting(Enemy* e) {
        return e->data->commandStack.empty() ? COMMANDTYPE::NONE : e->data->commandStack.back()->CommandType;
    }
};

TEST_F(DriverTreesTest, DecisionAttacksTheNearestCarByWeightAndChanceAndNothingOnTheWarnedRing) {
    Enemy* me = Spawn("Thinker", {0, 0, 0}, 200);
    Enemy* near = Spawn("Near", {0, 0, 6}, 100);
    Spawn("Far", {0, 0, -9}, 500);
    Frames(1);
    auto* think = Tree(me, "Think");
    ASSERT_TRUE(think);
    // A lighter target passes only on a draw below the attack chance.
    GameConst::AttackPercent = 0;
    for (int i = 0; i < 20; ++i) think->Tick();
    EXPECT_EQ(Waiting(me), COMMANDTYPE::NONE) << "chance 0: never a lighter car";
    GameConst::AttackPercent = 100;
    think->Tick();
    ASSERT_EQ(Waiting(me), COMMANDTYPE::ATTACK);
    EXPECT_EQ(me->data->commandStack.back()->Target.get(), near->gameObject()) << "the nearest, not the heaviest";
    // A target as heavy passes whatever the draw.
    me->data->commandStack.clear();
    GameConst::AttackPercent = 0;
    near->data->Quality = 200;
    think->Tick();
    EXPECT_EQ(Waiting(me), COMMANDTYPE::ATTACK);
    // Exactly 50 away is out of reach.
    me->data->commandStack.clear();
    Car("Enemy1")->transform()->SetPosition({-30, 0, 30});
    PlayerCar()->transform()->SetPosition({30, 0, 30});
    near->transform()->SetPosition({0, 0, 50});
    Car("Far")->transform()->SetPosition({0, 0, -50});
    think->Tick();
    EXPECT_EQ(Waiting(me), COMMANDTYPE::NONE);
    // Under a sinking warning nothing on the warned ring is a target.
    near->transform()->SetPosition({0, 0, 6});
    near->mapIndex = 0;
    auto* gd = GameData::Instance();
    gd->isFlicker = true;
    MapMgr::Instance()->DesCircle = 0;
    me->mapIndex = 1;
    think->Tick();
    EXPECT_EQ(Waiting(me), COMMANDTYPE::NONE);
    gd->isFlicker = false;
    GameConst::AttackPercent = 10;
}

TEST_F(DriverTreesTest, PushedAttackInterruptsPatrolOnceAndIsNotLost) {
    Enemy* me = Spawn("Driver", {0, 0, 0});
    Enemy* target = Spawn("Target", {8, 0, 0});
    Frames(1);
    auto* drive = Tree(me, "Drive");
    drive->Tick();
    EXPECT_EQ(me->data->curBehavior, int(COMMANDTYPE::PATROL));
    auto cmd = std::make_shared<AI::CommandArgBD>();
    cmd->CommandType = COMMANDTYPE::ATTACK;
    cmd->Target = target->gameObject();
    me->data->PushNewCommand(cmd);
    drive->Tick();
    EXPECT_EQ(me->data->curBehavior, int(COMMANDTYPE::ATTACK)) << "the patrol was aborted at once";
    EXPECT_EQ(me->data->currentCommand, cmd) << "popped once: the command is the one running";
    EXPECT_TRUE(me->data->commandStack.empty());
    float heading = FrameWork::Tools::Instance()->GetActorAngle(me->transform()->position(), target->transform()->position());
    EXPECT_NEAR(me->control.TargetAngleY, heading, 0.5f);
    // A beaten command while patrolling: 0.3 s, then the ram's flag is cleared.
    me->data->commandStack.clear();
    engine::Object::Destroy(target->gameObject());
    Frames(1);
    drive->Tick();
    drive->Tick();
    ASSERT_EQ(me->data->curBehavior, int(COMMANDTYPE::PATROL));
    me->InHitTime = true;
    auto beaten = std::make_shared<AI::CommandArgBD>();
    beaten->CommandType = COMMANDTYPE::BEATEN;
    me->data->PushNewCommand(beaten);
    drive->Tick();
    EXPECT_EQ(me->data->curBehavior, int(COMMANDTYPE::BEATEN));
    drive->SetEnabled(true);
    Seconds(0.25);
    EXPECT_TRUE(me->InHitTime);
    Seconds(0.15);
    EXPECT_FALSE(me->InHitTime);
}

TEST_F(DriverTreesTest, CommandsPushedAfterAnEndedActionStillInterruptPatrol) {
    GameConst::AttackPercent = 0;  // the decision leaves the lighter cars alone
    Enemy* me = Spawn("Driver", {0, 0, -4}, 1000);
    auto* spot = engine::GameObject::Create("Spot");
    spot->transform()->SetPosition({6, 0, -4});
    Frames(1);
    AllTrees(me);
    Frames(1);
    ASSERT_EQ(me->data->curBehavior, int(COMMANDTYPE::PATROL));
    // One command after another, each pushed once the one before has ended on patrol.
    for (int round = 0; round < 3; ++round) {
        auto cmd = Command(COMMANDTYPE::PICKUP, spot);
        me->data->PushNewCommand(cmd);
        Frames(1);
        EXPECT_EQ(me->data->curBehavior, int(COMMANDTYPE::PICKUP)) << round;
        EXPECT_EQ(me->data->currentCommand, cmd);
        me->InHitTime = true;  // a ram ends the drive there
        Frames(2);
        ASSERT_EQ(me->data->curBehavior, int(COMMANDTYPE::PATROL));
        EXPECT_TRUE(me->data->commandStack.empty());
    }
    GameConst::AttackPercent = 10;
}

TEST_F(DriverTreesTest, AtTheEdgeFlightComesBeforeAnAttackWithAllTreesTicking) {
    Enemy* me = Spawn("Edgy", {0, 0, 13.2f});  // nose over the edge of ring 0
    Spawn("Heavy", {0, 0, 6}, 1000);           // in reach and heavier: always worth an attack
    Frames(1);
    AllTrees(me);
    Frames(2);
    ASSERT_EQ(me->data->curBehavior, int(COMMANDTYPE::FLEE)) << "the edge's flee, not the decision's attack";
    Seconds(2.1);
    EXPECT_NE(me->data->curBehavior, int(COMMANDTYPE::FLEE)) << "a flee lasts at most 2 s";
    EXPECT_TRUE(MapMgr::Instance()->CheckPointIsInMap(me->transform()->position(), me->transform()));
    // A waiting flee keeps its slot against an attack; a ram's reaction replaces it.
    me->data->commandStack.clear();
    BaseAction::Push(*me->data, COMMANDTYPE::FLEE);
    BaseAction::Push(*me->data, COMMANDTYPE::ATTACK);
    EXPECT_EQ(Waiting(me), COMMANDTYPE::FLEE);
    BaseAction::Push(*me->data, COMMANDTYPE::BEATEN);
    EXPECT_EQ(Waiting(me), COMMANDTYPE::BEATEN);
    me->data->commandStack.clear();
    // A chase toward the water gives way to the flight at once: the heavy car waits across the
    // water from ring 0, beside the plank, and is the nearest.
    GameConst::AttackPercent = 0;
    Car("Enemy1")->transform()->SetPosition({-12, 0, 4});
    PlayerCar()->transform()->SetPosition({-12, 0, -4});
    Car("Heavy")->transform()->SetPosition({33, 0, -3});
    me->transform()->SetPosition({9, 0, -3});
    bool fled = false;
    for (int i = 0; i < 240 && !fled; ++i) {
        Frames(1);
        fled = me->data->curBehavior == int(COMMANDTYPE::FLEE);
        ASSERT_GT(me->transform()->position().y, -0.5f) << "drove into the water after " << i << " frames";
    }
    EXPECT_TRUE(fled);
    GameConst::AttackPercent = 10;
}

TEST_F(DriverTreesTest, OnTheWarnedRingTheAgentTakesThePatrolOverThePlankUnlessTheCarIsFrozen) {
    auto* gd = GameData::Instance();
    Enemy* frozen = Spawn("Frozen", {-4, 0, 6});
    Enemy* me = Spawn("Patroller", {0, 0, -10});  // straight at ring 1's flee point is over water
    me->data->Speed = 8;
    Frames(2);
    me->UpdateMapIndex();
    frozen->UpdateMapIndex();
    ASSERT_EQ(me->mapIndex, 0);
    // Frozen as by an ice bomb: its freeze effect sits on it.
    engine::GameObject::Create("bingdan_hit")->transform()->SetParent(frozen->transform(), false);
    frozen->bingDanIs = true;
    gd->isFlicker = true;
    MapMgr::Instance()->DesCircle = 0;
    AllTrees(frozen);
    AllTrees(me);
    Frames(1);
    EXPECT_TRUE(me->NavigationOn());
    EXPECT_FALSE(frozen->NavigationOn()) << "a frozen car is not handed to its agent";
    Vector3 goal{31, 0, 0};
    auto flat = [](Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); };
    int frames = 0;
    for (; frames < 12 * 60 && flat(me->transform()->position(), goal) > 1.2f; ++frames) {
        Frames(1);
        ASSERT_GT(me->transform()->position().y, -0.5f) << "fell into the water at " << me->transform()->position();
    }
    EXPECT_LT(flat(me->transform()->position(), goal), 1.2f) << "reached ring 1's flee point over the plank";
    EXPECT_EQ(frozen->transform()->position().x, -4);
    // Once the warning is over, the next patrol start gives the car back its own driving.
    gd->isFlicker = false;
    me->mapIndex = 1;
    me->data->PushNewCommand(Command(COMMANDTYPE::BEATEN, nullptr));
    Frames(1);
    EXPECT_FALSE(me->NavigationOn());
    // The last ring leads back to ring 0's; a ring the car was never seen on, to the centre.
    EXPECT_EQ(AI::PatrolAction::NextFleePoint(1), Vector3(0, 0, 0));
    EXPECT_EQ(AI::PatrolAction::NextFleePoint(0), Vector3(31, 0, 0));
    EXPECT_EQ(AI::PatrolAction::NextFleePoint(std::numeric_limits<int>::max()), Vector3::zero());
}
