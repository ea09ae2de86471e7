#pragma once
// The guidance level's prop box: it always holds the missile. The player's car takes it (when it
// holds nothing yet) with a hint on how to fire; any other car only uses it up.
#include "battle/cars/Entity.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
class Template;
}  // namespace engine

class PropGG : public Entity {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& c) override;

    engine::Ref<engine::Collider> collider;
    const engine::Template* effect = nullptr;  // the pick-up flash
    engine::TweenHandle propTweener;
    float posYTemp = 0;
    engine::Vector3 firstPos;
    bool isShake = false;
    float shakeAmount = 0;
    float shakeTime = 0;

private:
    void Flash();
    bool taken_ = false;
};
