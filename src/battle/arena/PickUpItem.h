#pragma once
// A pixel block: adds a little quality to the car that touches it once the guidance level was
// finished; inert on a normal install.
#include "battle/cars/Entity.h"

class PickUpItem : public Entity {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& c) override;
};
