#pragma once
// The entry of the second island: the first car to drive in moves the lesson to its second stage.
#include "engine/core/Component.h"

class MyGuidanceIntoTrigger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
