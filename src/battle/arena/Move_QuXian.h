#pragma once
// A car's flight from a launcher to its landing point, on a fixed 0.01 s step counted on the
// game clock, so the landing does not depend on the frame rate.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class Move_QuXian : public engine::Behaviour {
public:
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;

    void Land();

    engine::Ref<engine::GameObject> targetPosPoint;
    engine::Vector3 targetPos{-1, -1, -1};
    float offsetY = 3;
    float timeDis = 0.01f;
    bool flyIsStart = false;
    const engine::Template* luoDiYanWu = nullptr;

private:
    float clock_ = 0;
};
