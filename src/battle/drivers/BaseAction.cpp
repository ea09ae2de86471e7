/*
 * Gives the driver tasks their car, the steps for steering it and the handling of its command
 * queue. OnAwake must have found an Enemy before the driving helpers run, as only IsHitTime and
 * NavOn accept a missing one.
 */
#include "battle/drivers/BaseAction.h"

#include <cmath>

#include "battle/cars/Enemy.h"
#include "battle/drivers/DriverRandom.h"
#include "engine/core/Transform.h"
#include "base/Tools.h"

void BaseAction::OnAwake() { entity = GetComponent<Enemy>(); }

bool BaseAction::IsHitTime() const { return entity && (entity->InHitTime || entity->bingDanIs); }

bool BaseAction::NavOn() const { return entity && entity->NavigationOn(); }

bool BaseAction::Arrived(engine::Vector3 goal) const {
    engine::Vector3 p = entity->transform()->position();
    // Height is ignored and the test is a square: 0.15 off on both axes counts as arrived, though
    // the distance is 0.21.
    return std::fabs(p.x - goal.x) < deltaCheck && std::fabs(p.z - goal.z) < deltaCheck;
}

void BaseAction::DriveStep() const {
    entity->UpdateRotate();
    entity->UpdatePosition(1);
}

float BaseAction::HeadingTo(engine::Vector3 p) const {
    return FrameWork::Tools::Instance()->GetActorAngle(entity->transform()->position(), p);
}

void BaseAction::Mark(AI::COMMANDTYPE t) const { data().curBehavior = int(t); }

CarData& BaseAction::data() const { return *entity->data; }
CarControl& BaseAction::control() const { return entity->control; }

DriverRandom& BaseAction::rng() const {
    auto* r = GetComponent<DriverRandom>();
    // A generator added here is unseeded, so cars relying on it would draw the same numbers.
    if (!r) r = entity->gameObject()->AddComponent<DriverRandom>();
    return *r;
}

bool BaseAction::Pop(CarData& d, const std::shared_ptr<AI::CommandArgBD>& patrol) {
    // Read before the pop changes the queue.
    bool waited = d.GetCommandCount() > 0;
    auto next = d.PopAndRunNextCommand();
    d.currentCommand = waited && next ? next : patrol;
    return waited;
}

void BaseAction::Push(CarData& d, AI::COMMANDTYPE t, engine::GameObject* target) {
    auto cmd = std::make_shared<AI::CommandArgBD>();
    cmd->CommandType = t;
    cmd->Target = target;
    d.PushNewCommand(cmd);
}
