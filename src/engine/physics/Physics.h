#pragma once
// Scene queries and the physics settings.
//
// Queries do not hit trigger colliders unless the call asks for it (hitTriggers = true): a ray
// for the ground under a car should not stop at a pick-up's trigger box. Layer masks select the
// colliders by their object's layer; the default mask leaves out "Ignore Raycast".
// Queries see bodies and colliders where the last fixed step left them (game code's moves and
// scale changes are taken up by the next step); colliders added since are found at once.
#include <limits>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray within maxDistance.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, bool hitTriggers = false);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, bool hitTriggers = false);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, bool hitTriggers = false) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, hitTriggers);
    }
    // Every collider the ray passes through (one hit per collider, its nearest), nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers, bool hitTriggers = false);
    // Colliders touching or inside the sphere, in a stable order (creation order).
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                                bool hitTriggers = false);

    // Settings shared by every world (like project settings). Gravity is (0, -9.81, 0) at start.
    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    // The collision matrix: pairs of layers whose colliders pass through each other.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Gravity and the matrix back to their start values (tests).
    static void ResetSettings();
};

}  // namespace engine
