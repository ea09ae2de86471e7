#pragma once
// A prop model thrown from a car: the oil drum (kind 5) sinks along its own up axis as it flies,
// as if it burst into the slick where it lands. Nothing it meets on the way stops it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Actor;

class SkillModeFly : public engine::Behaviour {
public:
    void Update() override;

    float flySpeed = 10;
    int skillType = 0;
    engine::Ref<Actor> actor;
};
