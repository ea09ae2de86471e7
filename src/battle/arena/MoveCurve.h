#pragma once
// Moves along an arc toward a target. Mode 0 carries a thrown prop model to where its effect
// lands; mode 1 is a launcher: a car driving in is lifted and thrown to the landing point.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine { class Collider; }

class MoveCurve : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override { targetPos.reset(); }
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    int animType = 0;
    engine::Ref<engine::Transform> initPosY;
    engine::Ref<engine::GameObject> targetPosPoint;
    float offsetY = 3;
    engine::Ref<engine::GameObject> startPosPont;

private:
    struct Target { bool set = false; engine::Vector3 p; void reset() { set = false; } };
    Target targetPos;
    float stepClock_ = 0;
    bool flyingQiaoQiaoB_ = false;
};
