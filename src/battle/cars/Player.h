#pragma once
// The player's car: faces the joystick's direction at once, speeds up in steps of 3 while the
// finger drags and slows down in steps of 3 after it lifts, pauses its driving for a frame when
// rammed, and releases its held prop when the joystick reports the finger lifted.
#include "battle/cars/Actor.h"

class SupprotView;

class Player : public Actor {
public:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnContactBegin(const CarContact& c) override;
    void OnContactEnd(const CarContact& c) override;

    void CreatMyKillEffect(int tempKillIndex);
    engine::Routine CreatPropEffect(engine::Vector3 pos);

    float killTime = 7;
    engine::Ref<SupprotView> supprotView;
    float tickCount = -1;
    engine::Vector3 propInitPos;
};
