#pragma once
// The tutorial's missile: it flies straight ahead and knocks the first other car it meets away.
#include "engine/core/Component.h"

namespace engine { class Template; }

class MyGuidanceDaoDanManager : public engine::Behaviour {
public:
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    float moveSpeed = 30;
    float flyTime = 10;
    const engine::Template* explosionEff = nullptr;
    float timer = 0;
};
