#pragma once
// Every use the battle makes of the physics layer, in one place: the bodies and colliders of the
// arena and the cars, the ground rays, pushes and body switches.
#include <vector>

#include "engine/math/Vector.h"

namespace engine { class GameObject; }

class BattlePhysics {
public:
    // Layer numbers and masks by name ("Wall" is the ground, "Obstacle" the obstacles).
    static int WallLayer();
    static int WallMask();
    static int ObstacleMask();

    // Static ground: a ring (a coarser copy of its shape: a disc of radius outer, or a band from
    // inner to outer, depth deep below y = 0), a plank (box), a static box.
    static void AddRingGround(engine::GameObject* ring, bool band, float inner, float outer, float depth);
    static void AddGround(engine::GameObject* plank, float length, float width);
    static void AddStaticBox(engine::GameObject* obj, engine::Vector3 size);
    // A car's dynamic body with its box collider.
    static void AddCarBody(engine::GameObject* car, engine::Vector3 size, engine::Vector3 center);

    // Every ground object hit by a ray, nearest first.
    static std::vector<engine::GameObject*> RaycastAll(engine::Vector3 origin, engine::Vector3 dir, float distance, int mask);
    static bool Raycast(engine::Vector3 origin, engine::Vector3 dir, float distance, int mask);

    static void AddImpulse(engine::GameObject* car, engine::Vector3 impulse);
    static void AddForceAtPosition(engine::GameObject* car, engine::Vector3 force, engine::Vector3 at);
    static void SetKinematic(engine::GameObject* car, bool on);
    static void FreezeRotation(engine::GameObject* car, bool on);
};
