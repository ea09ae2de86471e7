#pragma once
// Keeps its object at a fixed offset from a target, taken at start.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class CameraFollow : public engine::Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

    engine::Ref<engine::GameObject> target;
    engine::Vector3 offset;
};
