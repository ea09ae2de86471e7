#pragma once
// Keeps the tutorial camera at a fixed offset from the car while the lesson wants it to follow.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

class MyGuidanceCameraFollow : public engine::Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

    engine::Ref<engine::Transform> target;
    engine::Vector3 offset;
};
