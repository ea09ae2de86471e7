// A physics step of a match-sized scene: 12 car boxes on 3 ring meshes, their poses written by
// game code every frame and contact callbacks delivered; and the bare Bullet step of the same
// scene for comparison.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {
// Reads the contact count in the enter and stay callbacks, so the step's cost includes delivering
// collisions to a component that uses them.
struct ContactCounter : Component {
    int n = 0;
    void OnCollisionEnter(const Collision& c) override { n += c.contactCount(); }
    void OnCollisionStay(const Collision& c) override { n += c.contactCount(); }
    void OnCollisionExit(const Collision&) override { ++n; }
};

// Centres 24 apart with outer radius 12 make neighbouring rings just touch.
const Vector3 kRings[3] = {{0, 0, 0}, {0, 0, 24}, {0, 0, -24}};

// Start position of car i, shared by both benchmarks so their scenes match. The angle grows by
// about 30 degrees per car while the ring cycles through three, so each ring gets four cars a
// quarter turn apart at radius 8, midway between its edges. Car 3, for example, is on ring 0 at 90
// degrees, about (0, 0.75, 8).
Vector3 CarStart(int i) {
    float a = float(i) * 0.5236f;
    return kRings[i % 3] + Vector3(std::cos(a) * 8, 0.75f, std::sin(a) * 8);
}
}  // namespace

static void BM_PhysicsStepMatchScene(benchmark::State& state) {
    World world;
    auto ring = std::make_shared<Mesh>(Mesh::Ring(4, 12, 1, 48));
    for (auto& p : kRings) {
        auto* g = GameObject::Create("Racetrack");
        g->transform()->SetPosition(p);
        g->AddComponent<MeshCollider>()->SetSharedMesh(ring);
    }
    std::vector<Transform*> cars;
    for (int i = 0; i < 12; ++i) {
        auto* g = GameObject::Create("GameCar");
        g->transform()->SetPosition(CarStart(i));
        g->AddComponent<BoxCollider>()->SetSize({1, 1, 2});
        auto* rb = g->AddComponent<Rigidbody>();
        // Cars may only turn about the vertical axis, so contacts cannot tip them over.
        rb->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
        g->AddComponent<ContactCounter>();
        cars.push_back(g->transform());
    }
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    // One simulated second outside the timing, so the landing is not measured.
    for (int i = 0; i < 50; ++i) physics.Step(0.02f);  // settle on the rings
    int frame = 0;
    for (auto _ : state) {
        // Game code steers: a small turn and a push forward written into every transform.
        for (auto* t : cars) {
            // The turn comes first, so the push follows the new heading. Over 200 frames a car
            // travels 10 units of path.
            t->Rotate({0, 1.5f, 0});
            t->SetPosition(t->position() + t->forward() * 0.05f);
        }
        physics.Step(0.02f);
        // Only positions are restored; headings carry on from where they were. This write falls
        // inside the timing, once every 200 frames.
        if (++frame % 200 == 0)  // back to the start before they drive off the rings
            for (int i = 0; i < 12; ++i) cars[size_t(i)]->SetPosition(CarStart(i));
    }
    state.SetLabel("12 cars, 3 ring meshes");
}
BENCHMARK(BM_PhysicsStepMatchScene)->Unit(benchmark::kMicrosecond);

// Rebuilds the scene directly on Bullet, so the difference from the benchmark above shows what the
// engine layer adds. Bullet keeps raw pointers to the parts handed to it, so the configuration,
// dispatcher, broadphase and solver are declared before the world and destroyed after it.
static void BM_BareBulletStepMatchScene(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dyn(&dispatcher, &broadphase, &solver, &config);
    dyn.setGravity(btVector3(0, -9.81f, 0));
    Mesh ring = Mesh::Ring(4, 12, 1, 48);
    std::vector<float> v;
    for (auto& p : ring.positions) v.insert(v.end(), {p.x, p.y, p.z});
    std::vector<int> idx(ring.indices.begin(), ring.indices.end());
    // The array refers to idx and v without copying them, so both must stay alive and unresized
    // while the shape is used.
    btTriangleIndexVertexArray arrays(int(idx.size() / 3), idx.data(), 3 * sizeof(int), int(v.size() / 3), v.data(), 3 * sizeof(float));
    btBvhTriangleMeshShape ringShape(&arrays, true);
    // Bullet takes half extents, so this is the same 1 by 1 by 2 box as the engine's cars.
    btBoxShape box(btVector3(0.5f, 0.5f, 1));
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    for (auto& p : kRings) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&ringShape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        dyn.addCollisionObject(o.get());
        statics.push_back(std::move(o));
    }
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    btVector3 inertia;
    // Without an inertia computed for mass 1, the bodies would not respond to torque.
    box.calculateLocalInertia(1, inertia);
    for (int i = 0; i < 12; ++i) {
        Vector3 p = CarStart(i);
        motions.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z))));
        bodies.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, motions.back().get(), &box, inertia)));
        // Counterpart of the frozen X and Z rotations: only yaw is left.
        bodies.back()->setAngularFactor(btVector3(0, 1, 0));
        dyn.addRigidBody(bodies.back().get());
    }
    // Zero substeps makes Bullet advance by exactly the 0.02 passed in, instead of dividing time
    // into its default fixed steps.
    for (int i = 0; i < 50; ++i) dyn.stepSimulation(0.02f, 0);
    int frame = 0;
    const btQuaternion turn(btVector3(0, 1, 0), 1.5f * 3.14159265f / 180);
    for (auto _ : state) {
        // The same writes as the engine scene: a turn and a push forward, the body kept awake.
        for (auto& b : bodies) {
            btTransform t = b->getWorldTransform();
            // Multiplying on the right turns the body about its own Y axis; the basis used on the
            // next line already includes this turn.
            t.setRotation(t.getRotation() * turn);
            t.setOrigin(t.getOrigin() + t.getBasis() * btVector3(0, 0, 0.05f));
            b->setWorldTransform(t);
            // Writing a transform does not wake a body, and a sleeping one would drop out of the
            // simulation and make the step look cheaper.
            b->activate(true);
        }
        dyn.stepSimulation(0.02f, 0);
        if (++frame % 200 == 0)
            for (int i = 0; i < 12; ++i) {
                Vector3 p = CarStart(i);
                bodies[size_t(i)]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            }
    }
    // The bodies and static objects are destroyed before the world, which was declared earlier, so
    // they are taken out while its pointers to them are still valid.
    for (auto& b : bodies) dyn.removeRigidBody(b.get());
    for (auto& o : statics) dyn.removeCollisionObject(o.get());
    state.SetLabel("12 boxes, 3 ring meshes, same writes, no engine");
}
BENCHMARK(BM_BareBulletStepMatchScene)->Unit(benchmark::kMicrosecond);
