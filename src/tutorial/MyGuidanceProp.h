#pragma once
// The missile pickup: the player's car takes a missile from it (one at a time); any car that
// touches it takes it away for refreshTime seconds, after which it grows back.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine { class BoxCollider; }

class MyGuidanceProp : public engine::Behaviour {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Vector3 scaleInit{10, 10, 10};
    float refreshTime = 5;
    engine::Ref<engine::BoxCollider> boxCollider;
};
