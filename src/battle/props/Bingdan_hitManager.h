#pragma once
// An ice bomb's freeze on a car: the car's driver is off while it sits active on the car, and is
// switched on again when it ends.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Actor;

class Bingdan_hitManager : public engine::Behaviour {
public:
    // A pooled freeze forgets its last car, owner, time and pending end.
    void OnDisable() override;
    // Schedules the recovery; called after actor and showTime are set.
    void Arm();
    void RecoverMove();

    static constexpr float kDefaultTime = 3;
    float showTime = kDefaultTime;
    engine::Ref<Actor> actor;
    engine::Ref<Actor> actorSelf;
};
