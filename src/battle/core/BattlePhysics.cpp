/*
 * Wraps the engine's physics for the arena and the cars. The builders attach colliders and put
 * ground and cars on named layers, which the masks then select for rays. Ground shapes are placed
 * with their top at the object's own height and their body below it. The pushes and switches go
 * through Body and do nothing for a null object or one without a rigid body.
 */
#include "battle/core/BattlePhysics.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int kWall = 8, kObstacle = 9, kCar = 10;

void NameLayers() {
    // The Wall name stands for all three, as they are set together; later calls stop here.
    if (engine::LayerMask::NameToLayer("Wall") == kWall) return;
    engine::LayerMask::SetLayerName(kWall, "Wall");
    engine::LayerMask::SetLayerName(kObstacle, "Obstacle");
    engine::LayerMask::SetLayerName(kCar, "Car");
}

engine::Rigidbody* Body(GameObject* car) { return car ? car->GetComponent<engine::Rigidbody>() : nullptr; }

}  // namespace

int BattlePhysics::WallLayer() {
    // Naming first makes the lookup work whichever function is called first.
    NameLayers();
    return engine::LayerMask::NameToLayer("Wall");
}
int BattlePhysics::WallMask() { return 1 << WallLayer(); }
int BattlePhysics::ObstacleMask() {
    NameLayers();
    return 1 << engine::LayerMask::NameToLayer("Obstacle");
}

void BattlePhysics::AddRingGround(GameObject* ring, bool band, float inner, float outer, float depth) {
    ring->SetLayer(WallLayer());
    if (!band) {
        // A round island is one convex cylinder: a car touches one shape, not a fan of triangles.
        auto* c = ring->AddComponent<engine::CylinderCollider>();
        c->SetRadius(outer);
        c->SetHeight(depth);
        // The centre lies half the depth down: a depth of 2 spans y from -2 to 0.
        c->SetCenter({0, -depth / 2, 0});
        return;
    }
    // A band as a ring of boxes (children, so they sink with it and their hits name the ring):
    // each one shape to touch, their corners within a few centimetres of the drawn edges.
    const int pieces = 24;
    float mid = (inner + outer) / 2;
    // Each box covers its share of the middle circle plus 4 percent, so neighbours overlap there.
    // For radii 8 and 12, mid is 10 and the length about 2.72 instead of 2.62.
    float length = 2 * 3.14159265f * mid / float(pieces) * 1.04f;
    for (int k = 0; k < pieces; ++k) {
        float deg = 360.0f * float(k) / float(pieces);
        float rad = deg * 3.14159265f / 180.0f;
        // Must be a direct child of the ring: MapIndexOfHit looks only one parent up for the ring
        // number, and this name carries none.
        auto* piece = GameObject::Create("Ground" + std::to_string(k), ring);
        piece->SetLayer(WallLayer());
        // The angle starts at +z, so piece 0 lies at (0, 0, mid) and piece 6, at 90 degrees, at
        // (mid, 0, 0). The matching yaw below keeps the box's z side pointing outward.
        piece->transform()->SetLocalPosition({mid * std::sin(rad), 0, mid * std::cos(rad)});
        piece->transform()->SetLocalEulerAngles({0, deg, 0});
        auto* box = piece->AddComponent<engine::BoxCollider>();
        box->SetSize({length, depth, outer - inner});
        box->SetCenter({0, -depth / 2, 0});
    }
}

void BattlePhysics::AddGround(GameObject* plank, float length, float width) {
    plank->SetLayer(WallLayer());
    auto* box = plank->AddComponent<engine::BoxCollider>();
    // The length runs along the plank's z axis.
    box->SetSize({width, 0.6f, length});
    box->SetCenter({0, -0.3f, 0});
}

// Leaves the object's layer alone, so a masked ray finds the box only if the caller has set a
// matching layer.
void BattlePhysics::AddStaticBox(GameObject* obj, Vector3 size) { obj->AddComponent<engine::BoxCollider>()->SetSize(size); }

void BattlePhysics::AddCarBody(GameObject* car, Vector3 size, Vector3 center) {
    NameLayers();
    car->SetLayer(kCar);
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    auto* body = car->AddComponent<engine::Rigidbody>();
    // With mass 1, an impulse equals the change in speed it causes.
    body->SetMass(1);
    body->SetDrag(1.5f);
    body->SetAngularDrag(4);
    // Cars stay upright on the ground; the player's car is freed to tumble over the void.
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);
}

std::vector<GameObject*> BattlePhysics::RaycastAll(Vector3 origin, Vector3 dir, float distance, int mask) {
    std::vector<GameObject*> out;
    // The result lists collider objects, not rings: where two pieces of a band overlap, one ring
    // can appear twice.
    for (auto& h : engine::Physics::RaycastAll(origin, dir, distance, mask))
        if (h.collider) out.push_back(h.collider->gameObject());
    return out;
}

bool BattlePhysics::Raycast(Vector3 origin, Vector3 dir, float distance, int mask) {
    return engine::Physics::Raycast(origin, dir, distance, mask);
}

void BattlePhysics::AddImpulse(GameObject* car, Vector3 impulse) {
    if (auto* b = Body(car)) b->AddForce(impulse, engine::ForceMode::Impulse);
}

void BattlePhysics::AddForceAtPosition(GameObject* car, Vector3 force, Vector3 at) {
    // A continuous force, unlike the impulse above: a lasting push needs a call for every physics
    // step.
    if (auto* b = Body(car)) b->AddForceAtPosition(force, at, engine::ForceMode::Force);
}

void BattlePhysics::SetKinematic(GameObject* car, bool on) {
    if (auto* b = Body(car)) b->SetIsKinematic(on);
}

void BattlePhysics::FreezeRotation(GameObject* car, bool on) {
    // Switching this off also lifts the X and Z locks set by AddCarBody, so the car can tip over.
    if (auto* b = Body(car)) b->SetConstraint(engine::RigidbodyConstraints::FreezeRotation, on);
}
