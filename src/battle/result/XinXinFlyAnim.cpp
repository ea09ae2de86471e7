/*
 * Plays a star's drop without a tween object. OnEnable records the start and end heights, Update
 * advances the clock, and Pose turns the elapsed fraction into height, scale and angle. OnDisable
 * ends the drop and restores the position held in initPos.
 */
#include "battle/result/XinXinFlyAnim.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

using engine::Vector3;

void XinXinFlyAnim::OnEnable() {
    engine::Transform* t = transform();
    if (engine::GameObject* from = fromPoint.get()) initPos = from->transform()->localPosition();
    fromY_ = t->localPosition().y;
    // Without a target both heights are equal, so the star only shrinks and spins.
    toY_ = targetPoint ? targetPoint->transform()->localPosition().y : fromY_;
    elapsed_ = 0;
    dropping_ = true;
    Pose(0);
}

void XinXinFlyAnim::Update() {
    if (!dropping_) return;
    elapsed_ += engine::Time::deltaTime();
    float k = std::min(elapsed_ / kDropSeconds, 1.0f);
    Pose(k);
    if (k >= 1) dropping_ = false;
}

void XinXinFlyAnim::Pose(float k) {
    engine::Transform* t = transform();
    Vector3 p = t->localPosition();
    p.y = fromY_ + (toY_ - fromY_) * engine::EaseValue(engine::Ease::InQuad, k);
    t->SetLocalPosition(p);
    float out = engine::EaseValue(engine::Ease::OutQuad, k);
    // Halfway, at k = 0.5, out is 0.75 and the scale is 3 - 2 * 0.75 = 1.5.
    float s = kStartScale + (1 - kStartScale) * out;
    t->SetLocalScale({s, s, 1});
    // One full turn onto the resting angle; at the end exactly the resting angle.
    float angle = k >= 1 ? rotateZ : rotateZ + 360 * out;
    t->SetLocalEulerAngles({0, 0, angle});
}

void XinXinFlyAnim::OnDisable() {
    dropping_ = false;
    transform()->SetLocalPosition(initPos);
}
