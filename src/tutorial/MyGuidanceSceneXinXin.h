#pragma once
// A star on the second island: the player's car takes it for a level; any car that touches it
// takes it away for refreshTime seconds.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine { class BoxCollider; }

class MyGuidanceSceneXinXin : public engine::Behaviour {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Ref<engine::GameObject> xinxinEff;
    float refreshTime = 15;
    engine::Ref<engine::BoxCollider> selfBoxCollider;
};
