#pragma once
// A star spot: a car driving through takes the star (100 quality while the match runs); the
// star comes back 15 s later.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine { class Collider; }

class RefreshXingXing : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Respawn();

    engine::Ref<engine::GameObject> curXingXingObj;
    float updateTimeDis = 15;

private:
    engine::Ref<engine::Collider> boxColliderSelf_;
};
