#pragma once
// Test tooling: drives the player's car through the joystick, as a finger would, toward the
// nearest opponent and away from edges and sinking rings, so that matches play out headless.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class Autopilot : public engine::Behaviour {
public:
    void Update() override;
    bool on = false;

private:
    void Release();
    engine::Ref<engine::GameObject> car_;  // the player's car, looked up by name when it changes
    bool pressed_ = false;
    engine::Vector2 pad_;
    int wiggle_ = 0;
    float closeFor_ = 0;   // seconds spent pressed against the target
    float backOff_ = 0;    // seconds left of backing off for a fresh run at it
    bool liftedForProp_ = false;  // the finger was lifted to release a held prop
};
