#pragma once
// The base of the computer drivers' action tasks: the car they drive and the shared steps.
#include <memory>

#include "battle/cars/CommandArgBD.h"
#include "engine/bt/Task.h"
#include "engine/math/Vector.h"

class CarData;
struct CarControl;
class DriverRandom;
class Enemy;

class BaseAction : public engine::bt::Action {
public:
    void OnAwake() override;

    // Rammed or frozen.
    bool IsHitTime() const;
    // The car's navigation agent is on (it steers; the car's own driving waits).
    bool NavOn() const;
    // Closer than deltaCheck on x and on z separately.
    bool Arrived(engine::Vector3 goal) const;
    // One frame of turning toward the wanted heading and driving at full speed.
    void DriveStep() const;
    float HeadingTo(engine::Vector3 p) const;
    void Mark(AI::COMMANDTYPE t) const;
    CarData& data() const;
    // The car's control record, where the driver puts its wanted heading.
    CarControl& control() const;
    DriverRandom& rng() const;

    Enemy* entity = nullptr;
    float deltaCheck = 0.2f;

    // The shared pop of the popping tasks: the waiting command becomes the current one, or the
    // task's own patrol command when none waits. True when one waited.
    static bool Pop(CarData& d, const std::shared_ptr<AI::CommandArgBD>& patrol);
    // A new command of a kind, pushed.
    static void Push(CarData& d, AI::COMMANDTYPE t, engine::GameObject* target = nullptr);
};
