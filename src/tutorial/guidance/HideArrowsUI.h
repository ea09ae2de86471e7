#pragma once
// Hides the pointer arrow over its object once the player's car has touched it.
#include "engine/core/Component.h"

class HideArrowsUI : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision& c) override;
};
