/*
 * Forwards scene queries to the current world's PhysicsWorld and holds the settings that all
 * worlds share. With no current world, queries find nothing. Settings live apart from any world,
 * so they outlast it and can be set before one exists; PhysicsWorld reads gravity at each step and
 * the layer matrix whenever it judges a pair.
 */
#include "engine/physics/Physics.h"

#include <array>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
struct Settings {
    Vector3 gravity{0, -9.81f, 0};
    std::array<unsigned, 32> ignore{};  // bit j of row i: layers i and j pass through each other
};
Settings& S() {
    static Settings s;
    return s;
}

PhysicsWorld* Current() {
    World* w = World::CurrentOrNull();
    // Of creates the world's physics on first use, so even a query can set it up.
    return w ? &PhysicsWorld::Of(*w) : nullptr;
}
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    auto* p = Current();
    if (!p) return false;
    auto hits = p->RayAll(origin, direction, maxDistance, layerMask, hitTriggers, PhysicsWorld::RayMode::Nearest);
    if (hits.empty()) return false;
    // Written only on success; after a miss the caller's hit keeps its old contents.
    hit = hits.front();
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool hitTriggers) {
    // Takes the cheaper path, which stops at the first collider found, near or far, and builds no
    // hit record.
    auto* p = Current();
    return p && p->RayHitsAny(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool hitTriggers) {
    auto* p = Current();
    return p ? p->RayAll(origin, direction, maxDistance, layerMask, hitTriggers, PhysicsWorld::RayMode::All) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers) {
    auto* p = Current();
    return p ? p->Overlap(center, radius, layerMask, hitTriggers) : std::vector<Collider*>{};
}

Vector3 Physics::gravity() { return S().gravity; }
void Physics::SetGravity(Vector3 g) { S().gravity = g; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& m = S().ignore;
    if (ignore) {
        // Both rows are written so the matrix stays symmetric: ignoring layers 1 and 3 sets bit 3
        // in row 1 and bit 1 in row 3. The unsigned 1u keeps the shift valid for layer 31.
        m[size_t(a)] |= 1u << b;
        m[size_t(b)] |= 1u << a;
    } else {
        m[size_t(a)] &= ~(1u << b);
        m[size_t(b)] &= ~(1u << a);
    }
    // Pairs already found keep going until their bodies are re-added; new ones follow the matrix.
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    // One row is enough because the setter keeps both in step.
    return (S().ignore[size_t(a)] >> b) & 1u;
}

void Physics::ResetSettings() { S() = Settings{}; }

}  // namespace engine
