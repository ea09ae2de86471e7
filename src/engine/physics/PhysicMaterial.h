#pragma once
// Surface of a collider. Two touching surfaces combine by averaging each value.
namespace engine {

struct PhysicMaterial {
    float friction = 0.6f;    // 0 slides freely
    float bounciness = 0.0f;  // 0 no bounce, 1 keeps all of the speed
};

}  // namespace engine
