#pragma once
// A star that drops in each time it is shown: from three times its size and a turn ahead of its
// resting angle, it falls onto the line of its target while shrinking and spinning one full turn,
// all in a second. Hidden, it goes back to where it starts.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class XinXinFlyAnim : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> fromPoint, targetPoint;
    float rotateZ = 0;  // the resting angle about the screen axis, degrees
    engine::Vector3 initPos;

    static constexpr float kDropSeconds = 1;
    static constexpr float kStartScale = 3;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Pose(float k);
    float elapsed_ = 0;
    float fromY_ = 0, toY_ = 0;
    bool dropping_ = false;
};
