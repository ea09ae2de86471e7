/*
 * Chooses what a computer car does next and pushes it as a command. OnUpdate first turns away cars
 * that are pushed, fleeing, under navigation or on the ring about to sink, then finds the nearest
 * car and the nearest pick-up and puts them to their tests. A pushed command returns Failure;
 * Success means that nothing was pushed and the car was on patrol.
 */
#include "battle/drivers/tasks/ThinkAction.h"

#include "battle/arena/MapMgr.h"
#include "battle/arena/Obstacle.h"
#include "battle/arena/PickUpItem.h"
#include "battle/cars/Enemy.h"
#include "data/profile/GameData.h"
#include "battle/drivers/DriverRandom.h"
#include "data/profile/GameData.h"
#include "data/profile/GameConst.h"
#include "engine/core/Transform.h"

using engine::bt::TaskStatus;
using engine::Vector3;

namespace AI {

namespace {

// Squared distance without the height. Squares keep the order of distances, so no root is needed,
// but limits compared with it must be squared too.
float GroundSqr(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

bool Is(const std::shared_ptr<CommandArgBD>& c, COMMANDTYPE t) { return c && c->CommandType == t; }

}  // namespace

void ThinkAction::OnStart() { curCommand = entity ? data().currentCommand : nullptr; }

void ThinkAction::FindCar() {
    attackTarget = {};
    // 50 squared; a car at exactly 50 is not taken, because the test below is strict.
    attackTarget.distance = 2500;
    Vector3 me = entity->transform()->position();
    auto& cars = GameData::Instance()->CarList;
    for (size_t i = 0; i < cars.size(); ++i) {
        Actor* a = cars[i].get();
        if (!a || a == entity || !a->gameObject()->activeInHierarchy()) continue;
        float d = GroundSqr(me, a->transform()->position());
        if (d < attackTarget.distance) {
            attackTarget.distance = d;
            attackTarget.target = a->gameObject();
            attackTarget.index = int(i);
        }
    }
}

void ThinkAction::FindPickUp() {
    float half = entity->boxSize.x * entity->transform()->lossyScale().x * 0.5f;
    // The reach is 50 beyond half the car's width: a half width of 1 gives 51 * 51 = 2601,
    // slightly more than the 2500 for cars.
    float limit = (half + 50) * (half + 50);
    pickUpTarget = {};
    Vector3 me = entity->transform()->position();
    auto* gd = GameData::Instance();
    auto consider = [&](engine::GameObject* g) {
        if (!g) return;
        float d = GroundSqr(me, g->transform()->position());
        if (d < limit) {
            // The limit shrinks with each find, so the two lists below yield one nearest object
            // between them.
            limit = d;
            pickUpTarget.target = g;
        }
    };
    for (auto& o : gd->ObstacleList)
        if (o) consider(o->gameObject());
    for (auto& p : gd->PickUpItemList)
        if (p) consider(p->gameObject());
    // With nothing found this is still the full limit, not zero, so it does not stop a car in
    // range from winning the comparison in OnUpdate.
    pickUpTarget.distance = limit;
}

bool ThinkAction::AttackTest() {
    auto* gd = GameData::Instance();
    auto& cars = gd->CarList;
    if (attackTarget.index < 0 || attackTarget.index >= int(cars.size()) || !cars[size_t(attackTarget.index)]) return false;
    Actor* target = cars[size_t(attackTarget.index)].get();
    if (gd->isFlicker && target->mapIndex == MapMgr::Instance()->DesCircle) return false;
    int draw = rng().Range(0, 100);
    // One of three is enough: a target of at least equal quality, a lucky draw, or an attack
    // already under way. An AttackPercent of 30 would let draws 0 to 29 pass.
    return target->data->Quality >= data().Quality || GameConst::AttackPercent > float(draw) || Is(curCommand, COMMANDTYPE::ATTACK);
}

bool ThinkAction::PickUpTest() {
    auto* gd = GameData::Instance();
    auto* map = MapMgr::Instance();
    // Reads the target without a null test, so the caller must check it first.
    if (gd->isFlicker && map->GetPosMapIndex(pickUpTarget.target->transform()->position()) == map->DesCircle) return false;
    int draw = rng().Range(0, 100);
    return float(GameConst::PickUpPercent) > float(draw) || Is(curCommand, COMMANDTYPE::PICKUP);
}

TaskStatus ThinkAction::OnUpdate() {
    if (!entity || !entity->data) return TaskStatus::Failure;
    auto* gd = GameData::Instance();
    if (IsHitTime()) return TaskStatus::Failure;
    if (gd->isFlicker && entity->mapIndex == MapMgr::Instance()->DesCircle) return TaskStatus::Failure;
    if (NavOn()) return TaskStatus::Failure;
    int b = data().curBehavior;
    if (b == int(COMMANDTYPE::FLEE) || b == int(COMMANDTYPE::BEATEN)) return TaskStatus::Failure;
    FindCar();
    FindPickUp();
    // The car must be strictly nearer than the pick-up. If its test fails, the pick-up still gets
    // its chance below.
    if (attackTarget.target && attackTarget.distance < pickUpTarget.distance && AttackTest()) {
        Push(data(), COMMANDTYPE::ATTACK, attackTarget.target.get());
        return TaskStatus::Failure;
    }
    if (pickUpTarget.target && PickUpTest()) {
        Push(data(), COMMANDTYPE::PICKUP, pickUpTarget.target.get());
        return TaskStatus::Failure;
    }
    return Is(curCommand, COMMANDTYPE::PATROL) ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace AI
