// Bodies, colliders, contacts, triggers and queries on a headless world stepped frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/tween/Tweens.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Records every physics message its object receives.
class Listener : public MonoBehaviour {
public:
    struct Entry {
        std::string what;
        std::string other;  // the other object's name
        std::string otherTag;
        std::vector<ContactPoint> points;
    };
    std::vector<Entry> log;
    std::function<void(const Collision&)> onEnter;

    int Count(const std::string& what) const {
        int n = 0;
        for (auto& e : log) n += e.what == what;
        return n;
    }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back({"enter", c.gameObject->name(), c.gameObject->tag(), c.contacts});
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay(const Collision& c) override { log.push_back({"stay", c.gameObject->name(), c.gameObject->tag(), c.contacts}); }
    void OnCollisionExit(const Collision& c) override { log.push_back({"exit", c.gameObject->name(), c.gameObject->tag(), {}}); }
    void OnTriggerEnter(Collider& c) override { log.push_back({"trigger-enter", c.gameObject()->name(), c.gameObject()->tag(), {}}); }
    void OnTriggerStay(Collider& c) override { log.push_back({"trigger-stay", c.gameObject()->name(), c.gameObject()->tag(), {}}); }
    void OnTriggerExit(Collider& c) override { log.push_back({"trigger-exit", c.gameObject()->name(), c.gameObject()->tag(), {}}); }
};

class Thrower : public MonoBehaviour {
public:
    void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
};

class PhysicsTest : public WorldTest {
protected:
    ~PhysicsTest() override {
        Physics::ResetSettings();
        LayerMask::ResetNames();
    }
    GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, bool body) {
        auto* g = GameObject::Create(name);
        g->transform()->SetPosition(pos);
        g->AddComponent<BoxCollider>()->SetSize(size);
        if (body) g->AddComponent<Rigidbody>();
        return g;
    }
    GameObject* Ground() {
        auto* g = Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, false);
        g->SetTag("Ground");
        return g;
    }
    GameObject* Ring(const std::string& name, float y, int layer) {
        auto* g = GameObject::Create(name);
        g->SetLayer(layer);
        g->transform()->SetPosition({0, y, 0});
        g->AddComponent<MeshCollider>()->SetSharedMesh(std::make_shared<Mesh>(Mesh::Ring(4, 8, 0.5f)));
        return g;
    }
};

TEST_F(PhysicsTest, BodyFallsUnderDefaultGravityAndRestsOnTheGround) {
    Ground();
    auto* box = Box("Crate", {0, 3, 0}, {1, 1, 1}, true);
    Frames(10);
    EXPECT_LT(box->GetComponent<Rigidbody>()->velocity().y, -1.0f);
    Seconds(3);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(box->GetComponent<Rigidbody>()->velocity().magnitude(), 0, 0.05f);
}

TEST_F(PhysicsTest, PositionWrittenEveryFrameKeepsVelocityAndImpulseAddsOnTop) {
    auto* car = Box("Car", {0, 1, 0}, {1, 1, 2}, true);
    auto* rb = car->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({2, 0, 0});
    for (int i = 0; i < 30; ++i) {
        Vector3 p = car->transform()->position();
        car->transform()->SetPosition({p.x, p.y, p.z + 0.05f});  // game code steering the car
        Frames(1);
    }
    EXPECT_NEAR(rb->velocity().x, 2, 1e-3f);
    EXPECT_NEAR(car->transform()->position().z, 1.5f, 1e-3f);
    EXPECT_NEAR(car->transform()->position().x, 1.0f, 0.05f);  // the physics moved it too (0.5 s)
    rb->AddForce({0, 0, 3}, ForceMode::Impulse);
    Frames(2);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-3f);
    EXPECT_NEAR(rb->velocity().z, 3, 1e-3f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityByMassAndTime) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step with a force of 10 on mass 2
    } cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                 {ForceMode::Acceleration, 10.0f * 0.02f},
                 {ForceMode::Impulse, 10.0f / 2},
                 {ForceMode::VelocityChange, 10.0f}};
    for (auto& c : cases) {
        auto* g = Box("B", {0, 10, 0}, {1, 1, 1}, true);
        auto* rb = g->GetComponent<Rigidbody>();
        rb->SetMass(2);
        rb->SetUseGravity(false);
        rb->AddForce({10, 0, 0}, c.mode);
        Seconds(0.02);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << int(c.mode);
        Frames(3);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << "forces last one step only, mode " << int(c.mode);
        Object::Destroy(g);
        Frames(1);
    }
}

TEST_F(PhysicsTest, KinematicSwitchZeroesVelocityBothWays) {
    auto* box = Box("Crate", {0, 10, 0}, {1, 1, 1}, true);
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetVelocity({3, 0, 0});
    rb->SetAngularVelocity({0, 2, 0});
    Frames(10);
    rb->SetIsKinematic(true);
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    Vector3 held = box->transform()->position();
    Frames(20);
    EXPECT_EQ(box->transform()->position(), held) << "a kinematic body ignores gravity and its old velocity";
    rb->SetIsKinematic(false);
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero());
    Frames(10);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-4f);
    EXPECT_LT(rb->velocity().y, -1.0f) << "dynamic again: falls";
}

TEST_F(PhysicsTest, FreezeFlagsSetAndClearedOneByOne) {
    auto* box = Box("Crate", {0, 10, 0}, {1, 1, 1}, true);
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetConstraint(RigidbodyConstraints::FreezePositionX, true);
    rb->SetConstraint(RigidbodyConstraints::FreezePositionY, true);
    rb->SetConstraint(RigidbodyConstraints::FreezeRotation, true);
    rb->AddForceAtPosition({5, 0, 5}, {0, 10.5f, 0}, ForceMode::Impulse);  // off the centre: would spin
    Frames(20);
    Vector3 p = box->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 10) << "no fall with y frozen";
    EXPECT_GT(p.z, 1.0f);
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero());
    EXPECT_EQ(box->transform()->rotation(), Quaternion::identity());

    rb->SetConstraint(RigidbodyConstraints::FreezePositionY, false);
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    Frames(10);
    EXPECT_LT(box->transform()->position().y, 10.0f);
    EXPECT_FLOAT_EQ(box->transform()->position().x, 0);
}

TEST_F(PhysicsTest, ContactEnterStayExitWithOtherNameTagAndOrderedPoints) {
    auto* floor = Ground();
    auto* floorLog = floor->AddComponent<Listener>();
    auto* car = Box("GameCar_1", {0, 1, 0}, {1, 1, 2}, true);
    car->SetTag("Car");
    auto* carLog = car->AddComponent<Listener>();
    Seconds(1.5);

    ASSERT_EQ(carLog->Count("enter"), 1);
    ASSERT_EQ(floorLog->Count("enter"), 1);
    EXPECT_GT(carLog->Count("stay"), 10);
    EXPECT_EQ(carLog->log.front().other, "Floor");
    EXPECT_EQ(carLog->log.front().otherTag, "Ground");
    EXPECT_EQ(floorLog->log.front().other, "GameCar_1");
    EXPECT_EQ(floorLog->log.front().otherTag, "Car");

    // The last stay of each side: the same points in the same order, normals reversed.
    auto& a = carLog->log.back().points;
    auto& b = floorLog->log.back().points;
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GE(a.size(), 3u) << "a box resting flat touches at its corners";
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].point, b[i].point) << i;
        EXPECT_EQ(a[i].normal, -b[i].normal) << i;
        EXPECT_NEAR(a[i].normal.y, 1, 1e-3f) << "the car's normals point away from the floor";
        EXPECT_LE(a[i].separation, 0.01f);
        EXPECT_EQ(a[i].thisCollider, b[i].otherCollider);
        EXPECT_EQ(a[i].thisCollider, car->GetComponent<Collider>());
    }
    // The order holds from step to step while the contact rests.
    std::vector<Vector3> before;
    for (auto& p : a) before.push_back(p.point);
    Frames(5);
    ASSERT_EQ(carLog->log.back().points.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(Vector3::Distance(carLog->log.back().points[i].point, before[i]), 0, 1e-3f);

    car->transform()->SetPosition({0, 5, 0});  // lifted by game code
    Frames(2);
    EXPECT_EQ(carLog->Count("exit"), 1);
    EXPECT_EQ(floorLog->Count("exit"), 1);
    EXPECT_EQ(carLog->log.back().what, "exit");
}

TEST_F(PhysicsTest, RamBetweenTwoCarsReportsImpulseAndRelativeVelocity) {
    Physics::SetGravity(Vector3::zero());
    auto* a = Box("A", {0, 0, 0}, {1, 1, 1}, true);
    auto* b = Box("B", {3, 0, 0}, {1, 1, 1}, true);
    Collision seen;
    int enters = 0;
    a->AddComponent<Listener>()->onEnter = [&](const Collision& c) {
        seen = c;
        ++enters;
    };
    a->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    Seconds(0.5);
    ASSERT_EQ(enters, 1);
    EXPECT_EQ(seen.rigidbody, b->GetComponent<Rigidbody>());
    EXPECT_NEAR(seen.relativeVelocity.x, -10, 0.5f);
    EXPECT_LT(seen.impulse.x, -1.0f) << "A was pushed back, along its normals";
    EXPECT_GT(b->GetComponent<Rigidbody>()->velocity().x, 1.0f) << "B was pushed on";
}

TEST_F(PhysicsTest, BodyWithSeveralCollidersGetsOneEnterPerOtherBody) {
    Ground();
    auto* car = GameObject::Create("Car");
    car->transform()->SetPosition({0, 1, 0});
    auto* front = car->AddComponent<BoxCollider>();
    front->SetCenter({0, 0, 0.6f});
    auto* back = car->AddComponent<BoxCollider>();
    back->SetCenter({0, 0, -0.6f});
    auto* wheel = GameObject::Create("Wheel", car);
    wheel->transform()->SetLocalPosition({1, -0.2f, 0});
    wheel->AddComponent<SphereCollider>()->SetRadius(0.3f);
    wheel->AddComponent<Listener>();
    car->AddComponent<Rigidbody>();
    auto* log = car->AddComponent<Listener>();
    Seconds(1.5);
    EXPECT_EQ(log->Count("enter"), 1);
    EXPECT_EQ(front->attachedRigidbody(), car->GetComponent<Rigidbody>());
    EXPECT_EQ(wheel->GetComponent<SphereCollider>()->attachedRigidbody(), car->GetComponent<Rigidbody>());
    EXPECT_EQ(log->Count("exit"), 0);
}

TEST_F(PhysicsTest, TriggerSwitchedOnOverRestingBodyEntersOnceAndExitsWhenSwitchedOff) {
    Ground();
    auto* car = Box("Car", {0, 0.5f, 0}, {1, 1, 1}, true);
    auto* carLog = car->AddComponent<Listener>();
    Seconds(3);  // at rest, asleep
    auto* zone = Box("Zone", {0, 0.5f, 0}, {3, 3, 3}, false);
    auto* zoneCollider = zone->GetComponent<BoxCollider>();
    zoneCollider->SetIsTrigger(true);
    zoneCollider->SetEnabled(false);
    auto* zoneLog = zone->AddComponent<Listener>();
    Frames(5);
    EXPECT_EQ(carLog->Count("trigger-enter"), 0);

    zoneCollider->SetEnabled(true);
    Frames(10);
    EXPECT_EQ(carLog->Count("trigger-enter"), 1);
    EXPECT_EQ(zoneLog->Count("trigger-enter"), 1);
    EXPECT_GT(zoneLog->Count("trigger-stay"), 3);
    EXPECT_EQ(zoneLog->log.front().other, "Car");
    EXPECT_EQ(carLog->Count("enter"), 1) << "the trigger is not a contact";

    zoneCollider->SetEnabled(false);
    EXPECT_EQ(carLog->Count("trigger-exit"), 1) << "at once";
    Frames(5);
    EXPECT_EQ(carLog->Count("trigger-exit"), 1);
    EXPECT_NEAR(car->transform()->position().y, 0.5f, 0.05f) << "a trigger does not push";
}

TEST_F(PhysicsTest, ContactEndsWhenTheOtherIsSwitchedOffHiddenOrDestroyed) {
    const char* ways[] = {"disable", "hide", "destroy"};
    for (const char* way : ways) {
        auto* floor = Ground();
        auto* car = Box("Car", {0, 0.5f, 0}, {1, 1, 1}, true);
        auto* log = car->AddComponent<Listener>();
        Frames(10);
        ASSERT_EQ(log->Count("enter"), 1) << way;
        std::string w = way;
        if (w == "disable") floor->GetComponent<BoxCollider>()->SetEnabled(false);
        if (w == "hide") floor->SetActive(false);
        if (w == "destroy") Object::Destroy(floor);
        Frames(1);
        EXPECT_EQ(log->Count("exit"), 1) << way;
        Frames(30);
        EXPECT_LT(car->transform()->position().y, 0.0f) << way << ": nothing holds it any more";
        Object::Destroy(car);
        if (w != "destroy") Object::Destroy(floor);
        Frames(1);
    }
}

TEST_F(PhysicsTest, ExceptionInContactCallbackIsLoggedAndTheNextCallbackRuns) {
    Ground();
    auto* car = Box("Car", {0, 0.6f, 0}, {1, 1, 1}, true);
    car->AddComponent<Thrower>();
    auto* log = car->AddComponent<Listener>();
    int errors = Log::ErrorCount();
    Frames(20);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    EXPECT_EQ(log->Count("enter"), 1);
    EXPECT_GT(log->Count("stay"), 0);
}

TEST_F(PhysicsTest, KinematicRingMovedByTweenNeverTouchesStaticWater) {
    int ground = 8;
    LayerMask::SetLayerName(ground, "Wall");
    auto* ring = Ring("Racetrack1", 0, ground);
    auto* ringBody = ring->AddComponent<Rigidbody>();
    ringBody->SetIsKinematic(true);
    auto* ringLog = ring->AddComponent<Listener>();
    auto* bare = Ring("Racetrack2", 0, ground);  // a ring with no body at all
    bare->transform()->SetPosition({30, 0, 0});
    auto* bareLog = bare->AddComponent<Listener>();
    auto* water = Box("Water", {0, -10, 0}, {100, 1, 100}, false);
    auto* waterLog = water->AddComponent<Listener>();
    auto* waterTrigger = Box("WaterZone", {30, -10, 0}, {40, 4, 40}, false);
    waterTrigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* triggerLog = waterTrigger->AddComponent<Listener>();
    // A car on the ring rides down with it.
    auto* car = Box("Car", {6, 1, 0}, {1, 1, 1}, true);

    Seconds(1);
    Tweens::DOMoveY(ring->transform(), -20, 3);
    Tweens::DOMoveY(bare->transform(), -20, 3);
    Seconds(3.5);
    EXPECT_NEAR(ring->transform()->position().y, -20, 1e-3f);
    // Only the car touched anything.
    EXPECT_GT(ringLog->Count("enter"), 0);
    for (auto* log : {ringLog, waterLog})
        for (auto& e : log->log) EXPECT_EQ(e.other, "Car");
    EXPECT_TRUE(bareLog->log.empty());
    EXPECT_TRUE(triggerLog->log.empty());
    EXPECT_LT(car->transform()->position().y, -5.0f) << "the ground went away under the car";
}

TEST_F(PhysicsTest, RaycastAllThroughStackedRingsByLayerMask) {
    LayerMask::SetLayerName(8, "Wall");
    LayerMask::SetLayerName(9, "Obstacle");
    int wall = LayerMask::GetMask("Wall");
    for (int i = 0; i < 3; ++i) Ring("Racetrack" + std::to_string(i), float(i) * 2, 8);
    auto* pickup = Box("PropBox", {6, 5, 0.3f}, {1, 1, 1}, false);
    pickup->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Frames(1);

    Vector3 from{6, 10, 0.3f}, down{0, -1, 0};
    auto hits = Physics::RaycastAll(from, down, 20, wall);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "Racetrack2");
    EXPECT_EQ(hits[2].collider->gameObject()->name(), "Racetrack0");
    EXPECT_NEAR(hits[0].distance, 10 - 4.25f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.y, 1, 1e-3f);
    EXPECT_NEAR(hits[0].point.y, 4.25f, 1e-3f);
    EXPECT_TRUE(Physics::RaycastAll(from, down, 20, LayerMask::GetMask("Obstacle")).empty());
    EXPECT_EQ(Physics::RaycastAll(from, down, 7, wall).size(), 1u) << "distance bounds the ray";
    EXPECT_TRUE(Physics::RaycastAll({2, 10, 0.3f}, down, 20, wall).empty()) << "through the hole in the middle";

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(from, down, hit, 20));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Racetrack2") << "triggers are skipped by default";
    ASSERT_TRUE(Physics::Raycast(from, down, hit, 20, Physics::DefaultRaycastLayers, true));
    EXPECT_EQ(hit.collider->gameObject()->name(), "PropBox");
}

TEST_F(PhysicsTest, OverlapSphereFindsCollidersByMask) {
    LayerMask::SetLayerName(8, "Wall");
    auto* a = Box("A", {0, 0, 0}, {1, 1, 1}, false);
    auto* b = Box("B", {2, 0, 0}, {1, 1, 1}, true);
    b->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* far = Box("Far", {9, 0, 0}, {1, 1, 1}, false);
    far->SetLayer(8);
    a->SetLayer(8);
    Frames(1);
    auto found = Physics::OverlapSphere({1, 0, 0}, 1.2f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->gameObject(), a);
    EXPECT_EQ(found[1]->gameObject(), b);
    auto walls = Physics::OverlapSphere({1, 0, 0}, 1.2f, LayerMask::GetMask("Wall"));
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0]->gameObject(), a);
}

TEST_F(PhysicsTest, CollidersScaleWithTheirTransform) {
    auto* g = Box("Crate", {0, 0, 0}, {1, 1, 1}, false);
    auto* box = g->GetComponent<BoxCollider>();
    box->SetCenter({0, 0.5f, 0});
    g->transform()->SetLocalScale({2, 2, 2});
    g->transform()->SetEulerAngles({0, 45, 0});
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.y, 1, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1, 1e-4f) << "no margin";
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4f) << "the turned box's corners";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
    g->transform()->SetLocalScale({3, 3, 3});  // grown (a car's growth step)
    Frames(2);  // a fixed step takes it up
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 3, 1e-3f);
}

TEST_F(PhysicsTest, ShapesMeetRaysAtTheirScaledSurface) {
    struct Case {
        const char* shape;
        float top;  // at scale 2
    } cases[] = {{"box", 1}, {"sphere", 1}, {"capsule", 2}};
    for (auto& c : cases) {
        auto* g = GameObject::Create(c.shape);
        g->transform()->SetLocalScale({2, 2, 2});
        std::string s = c.shape;
        if (s == "box") g->AddComponent<BoxCollider>();
        if (s == "sphere") g->AddComponent<SphereCollider>();
        if (s == "capsule") g->AddComponent<CapsuleCollider>();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit)) << s;
        EXPECT_NEAR(hit.point.y, c.top, 0.02f) << s;
        EXPECT_NEAR(g->GetComponent<Collider>()->bounds().max().y, c.top, 1e-4f) << s;
        Object::Destroy(g);
        Frames(1);
    }
}

TEST_F(PhysicsTest, TriggerCarriedByABodyMeetsStaticCollidersOnce) {
    Physics::SetGravity(Vector3::zero());
    auto* car = Box("Car", {0, 0, 0}, {1, 1, 1}, true);
    auto* carLog = car->AddComponent<Listener>();
    auto* sensor = GameObject::Create("Sensor", car);
    auto* sphere = sensor->AddComponent<SphereCollider>();
    sphere->SetRadius(2);
    sphere->SetIsTrigger(true);
    auto* sensorLog = sensor->AddComponent<Listener>();
    auto* post = Box("Post", {5, 0, 2}, {1, 1, 1}, false);
    auto* postLog = post->AddComponent<Listener>();
    car->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    Seconds(3);
    EXPECT_EQ(sphere->attachedRigidbody(), car->GetComponent<Rigidbody>());
    for (auto* log : {carLog, sensorLog}) {
        EXPECT_EQ(log->Count("trigger-enter"), 1);
        EXPECT_EQ(log->Count("trigger-exit"), 1);
        EXPECT_EQ(log->log.front().other, "Post");
    }
    EXPECT_EQ(postLog->Count("trigger-enter"), 1);
    EXPECT_EQ(postLog->log.front().other, "Sensor");
    EXPECT_EQ(carLog->Count("enter"), 0) << "the car itself passed by";
    EXPECT_NEAR(car->transform()->position().x, 15, 0.1f) << "the sensor does not push";
}

TEST_F(PhysicsTest, BouncinessOfBothSurfacesDecidesTheRebound) {
    struct Case {
        float bounciness;
        float minPeak, maxPeak;  // highest point after the first bounce (dropped from 3)
    } cases[] = {{0, 0, 0.7f}, {1, 2.0f, 3.5f}};
    for (auto& c : cases) {
        auto* floor = Ground();
        floor->GetComponent<BoxCollider>()->SetSharedMaterial({0.6f, c.bounciness});
        auto* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({0, 3, 0});
        ball->AddComponent<SphereCollider>()->SetSharedMaterial({0.6f, c.bounciness});
        auto* rb = ball->AddComponent<Rigidbody>();
        for (int f = 0; f < 120 && ball->transform()->position().y > 0.6f; ++f) Frames(1);  // down to the floor
        EXPECT_LT(rb->velocity().y, 1.0f);
        float peak = 0;
        for (int f = 0; f < 90; ++f) {
            Frames(1);
            peak = std::max(peak, ball->transform()->position().y);
        }
        EXPECT_GE(peak, c.minPeak) << c.bounciness;
        EXPECT_LE(peak, c.maxPeak) << c.bounciness;
        Object::Destroy(floor);
        Object::Destroy(ball);
        Frames(1);
    }
}

TEST_F(PhysicsTest, CollisionMatrixLetsLayersPassThrough) {
    LayerMask::SetLayerName(10, "Ghost");
    Ground();
    auto* ghost = Box("Ghost", {0, 1, 0}, {1, 1, 1}, true);
    ghost->SetLayer(10);
    Physics::IgnoreLayerCollision(0, 10);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 0));
    Seconds(1);
    EXPECT_LT(ghost->transform()->position().y, -1.0f);
}

TEST_F(PhysicsTest, SameInputsGiveTheSameRun) {
    auto run = [] {
        World w;
        Random::InitState(7);
        auto* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 6; ++i) {
            auto* g = GameObject::Create("Box");
            g->transform()->SetPosition({float(i % 3) * 0.7f, 1.0f + float(i) * 1.1f, float(i) * 0.1f});
            g->transform()->SetEulerAngles({float(i) * 10, float(i) * 20, 0});
            g->AddComponent<BoxCollider>();
            bodies.push_back(g->AddComponent<Rigidbody>());
        }
        std::vector<float> out;
        for (int f = 0; f < 120; ++f) {
            w.Frame(1.0f / 60);
            if (f == 30) bodies[0]->AddForce({5, 0, 0}, ForceMode::Impulse);
        }
        for (auto* b : bodies) {
            Vector3 p = b->transform()->position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    auto a = run();
    auto b = run();
    EXPECT_EQ(a, b);
}

}  // namespace
