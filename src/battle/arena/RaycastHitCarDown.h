#pragma once
// A knock-back trigger a car carries as a child: another car driving into it is thrown back
// against its own heading (and stops driving for a moment, as when a missile hits); a block
// driving into it is destroyed.
#include "engine/core/Component.h"

namespace engine { class Collider; }

class RaycastHitCarDown : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
