// Bodies, colliders, contacts, triggers and queries on a headless world stepped frame by frame.
#include <gtest/gtest.h>

#include <cmath>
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
#include "engine/physics/PhysicsWorld.h"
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
    // Names and tags are copied into strings, so an entry stays readable after the object it tells
    // of has been destroyed.
    struct Entry {
        std::string what;
        std::string other;  // the other object's name
        std::string otherTag;
        // Filled by the enter and stay handlers only; exit and trigger entries leave it empty.
        std::vector<ContactPoint> points;
    };
    std::vector<Entry> log;
    // Optional hook for a test that needs the Collision itself. An empty function tests false, so
    // a Listener without one just logs.
    std::function<void(const Collision&)> onEnter;

    // Compares the whole string, so "enter" does not count "trigger-enter" entries. The
    // comparison's bool adds 0 or 1.
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& e : log) n += e.what == what;
        return n;
    }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back({"enter", c.gameObject->name(), c.gameObject->tag(), c.contacts});
        // Runs after the entry is logged, so a hook that looks at the log already finds this
        // contact in it.
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay(const Collision& c) override { log.push_back({"stay", c.gameObject->name(), c.gameObject->tag(), c.contacts}); }
    void OnCollisionExit(const Collision& c) override { log.push_back({"exit", c.gameObject->name(), c.gameObject->tag(), {}}); }
    // Trigger messages hand over a Collider, so the name logged is that of the object holding it.
    // A sensor on a child object is logged under the child's name, not under that of the body
    // carrying it.
    void OnTriggerEnter(Collider& c) override { log.push_back({"trigger-enter", c.gameObject()->name(), c.gameObject()->tag(), {}}); }
    void OnTriggerStay(Collider& c) override { log.push_back({"trigger-stay", c.gameObject()->name(), c.gameObject()->tag(), {}}); }
    void OnTriggerExit(Collider& c) override { log.push_back({"trigger-exit", c.gameObject()->name(), c.gameObject()->tag(), {}}); }
};

// Throws on enter only. Stays and exits of the same contact pass without an exception, so one
// contact raises one error.
class Thrower : public MonoBehaviour {
public:
    void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
};

class PhysicsTest : public WorldTest {
protected:
    // Gravity, ignored layer pairs and layer names are set through static calls, not on the
    // fixture, so they could leak from one test into the next. A destructor also runs when a
    // failed ASSERT has ended the test early.
    ~PhysicsTest() override {
        Physics::ResetSettings();
        LayerMask::ResetNames();
    }
    // The position is the box's centre and the size its full edge lengths, so a unit box resting
    // on y=0 sits at y=0.5. Without a body the collider is static: it holds others up but never
    // falls.
    GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, bool body) {
        auto* g = GameObject::Create(name);
        g->transform()->SetPosition(pos);
        g->AddComponent<BoxCollider>()->SetSize(size);
        if (body) g->AddComponent<Rigidbody>();
        return g;
    }
    // One unit thick and centred at -0.5, which puts the top face at y=0. Heights expected
    // elsewhere in these tests, such as 0.5 for a resting unit box, depend on that.
    GameObject* Ground() {
        auto* g = Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, false);
        g->SetTag("Ground");
        return g;
    }
    // A flat ring with a hole of radius 4, an outer radius of 8 and a height of 0.5 centred on y.
    // Its top face is therefore at y + 0.25, and a vertical ray at x=6 meets it while one at x=2
    // falls through the hole.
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
    // Ten frames of 1/60 s are about a sixth of a second: enough to pick up speed, too short to
    // cover the 2.5 units down to the floor.
    Frames(10);
    EXPECT_LT(box->GetComponent<Rigidbody>()->velocity().y, -1.0f);
    Seconds(3);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(box->GetComponent<Rigidbody>()->velocity().magnitude(), 0, 0.05f);
}

// Transform writes and physics both move the same body here. A write must act as a shift of the
// pose, without resetting the velocity or being read as one.
TEST_F(PhysicsTest, PositionWrittenEveryFrameKeepsVelocityAndImpulseAddsOnTop) {
    auto* car = Box("Car", {0, 1, 0}, {1, 1, 2}, true);
    auto* rb = car->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({2, 0, 0});
    for (int i = 0; i < 30; ++i) {
        // Read afresh each frame, so the write below carries along what the physics has added in
        // x. Writing back a remembered x would undo that motion.
        Vector3 p = car->transform()->position();
        car->transform()->SetPosition({p.x, p.y, p.z + 0.05f});  // game code steering the car
        Frames(1);
    }
    EXPECT_NEAR(rb->velocity().x, 2, 1e-3f);
    // 30 writes of 0.05 make 1.5. The tolerance is tight because no velocity acts along z yet,
    // while x moves in fixed steps of 0.04 (2 * 0.02 s) and may be a step behind.
    EXPECT_NEAR(car->transform()->position().z, 1.5f, 1e-3f);
    EXPECT_NEAR(car->transform()->position().x, 1.0f, 0.05f);  // the physics moved it too (0.5 s)
    rb->AddForce({0, 0, 3}, ForceMode::Impulse);
    // A frame of 1/60 s is shorter than the fixed step of 0.02 s and may pass without one; two
    // frames contain at least one step.
    Frames(2);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-3f);
    EXPECT_NEAR(rb->velocity().z, 3, 1e-3f);
}

// With mass 2 the four modes give four different speeds: 10 / 2 * 0.02 = 0.1, 10 * 0.02 = 0.2, 10
// / 2 = 5 and 10. With mass 1, Force would equal Acceleration and Impulse would equal
// VelocityChange, and a mix-up would go unseen.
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
        // Exactly the length of one fixed step, which is what the expected values of the two
        // time-dependent modes are worked out for.
        Seconds(0.02);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << int(c.mode);
        // Three frames are 0.05 s, so at least two more steps run. A force that was kept would
        // show up as a higher speed.
        Frames(3);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << "forces last one step only, mode " << int(c.mode);
        // The next case builds its body at the same spot, so this one is removed and a frame run
        // first; otherwise the two boxes would overlap and push each other.
        Object::Destroy(g);
        Frames(1);
    }
}

// Both switches are checked straight after the call, with no frame between: the velocity is
// dropped by the setter itself, not by the next step.
TEST_F(PhysicsTest, KinematicSwitchZeroesVelocityBothWays) {
    auto* box = Box("Crate", {0, 10, 0}, {1, 1, 1}, true);
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetVelocity({3, 0, 0});
    rb->SetAngularVelocity({0, 2, 0});
    Frames(10);
    rb->SetIsKinematic(true);
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    // Taken after the switch, since the body was still moving and falling during the ten frames
    // before it.
    Vector3 held = box->transform()->position();
    Frames(20);
    EXPECT_EQ(box->transform()->position(), held) << "a kinematic body ignores gravity and its old velocity";
    rb->SetIsKinematic(false);
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero());
    Frames(10);
    // The earlier speed of 3 along x must not come back. Only gravity may build up speed from
    // here.
    EXPECT_NEAR(rb->velocity().x, 0, 1e-4f);
    EXPECT_LT(rb->velocity().y, -1.0f) << "dynamic again: falls";
}

TEST_F(PhysicsTest, FreezeFlagsSetAndClearedOneByOne) {
    auto* box = Box("Crate", {0, 10, 0}, {1, 1, 1}, true);
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetConstraint(RigidbodyConstraints::FreezePositionX, true);
    rb->SetConstraint(RigidbodyConstraints::FreezePositionY, true);
    rb->SetConstraint(RigidbodyConstraints::FreezeRotation, true);
    // The push acts 0.5 above the centre at (0, 10, 0). The lever (0, 0.5, 0) crossed with (5, 0,
    // 5) gives a torque of (2.5, 0, -2.5), so without the rotation freeze the box would turn about
    // both x and z.
    rb->AddForceAtPosition({5, 0, 5}, {0, 10.5f, 0}, ForceMode::Impulse);  // off the centre: would spin
    Frames(20);
    Vector3 p = box->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 10) << "no fall with y frozen";
    // z is the one free axis: an impulse of 5 on the default mass of 1 moves the box about 1.7 in
    // 20 frames. That also shows the push arrived, so the zeros on x and y come from the
    // constraints.
    EXPECT_GT(p.z, 1.0f);
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero());
    EXPECT_EQ(box->transform()->rotation(), Quaternion::identity());

    // Clearing one flag must leave the others set, and the body must start to fall without any
    // further push.
    rb->SetConstraint(RigidbodyConstraints::FreezePositionY, false);
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    Frames(10);
    EXPECT_LT(box->transform()->position().y, 10.0f);
    EXPECT_FLOAT_EQ(box->transform()->position().x, 0);
}

// The floor has no Rigidbody, yet its listener is told of the contact as well. Each side sees the
// other as `other`, and the two reports must describe the same contact.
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
        // Compared exactly, not within a tolerance: both sides must be given the same stored
        // points, with only the normal's sign and the collider roles swapped.
        EXPECT_EQ(a[i].point, b[i].point) << i;
        EXPECT_EQ(a[i].normal, -b[i].normal) << i;
        EXPECT_NEAR(a[i].normal.y, 1, 1e-3f) << "the car's normals point away from the floor";
        EXPECT_LE(a[i].separation, 0.01f);
        // One side's own collider is the other side's `otherCollider`, so a handler can read
        // `thisCollider` as its own whichever side it is on.
        EXPECT_EQ(a[i].thisCollider, b[i].otherCollider);
        EXPECT_EQ(a[i].thisCollider, car->GetComponent<Collider>());
    }
    // The order holds from step to step while the contact rests.
    std::vector<Vector3> before;
    // The positions are copied out before more frames run. New entries can make the log's vector
    // reallocate, and the references a and b into it must not be used after that.
    for (auto& p : a) before.push_back(p.point);
    Frames(5);
    ASSERT_EQ(carLog->log.back().points.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(Vector3::Distance(carLog->log.back().points[i].point, before[i]), 0, 1e-3f);

    car->transform()->SetPosition({0, 5, 0});  // lifted by game code
    // Two frames contain at least one step, which ends the contact, and are too short for the car
    // to fall back from y=5. The exit therefore stays the last entry.
    Frames(2);
    EXPECT_EQ(carLog->Count("exit"), 1);
    EXPECT_EQ(floorLog->Count("exit"), 1);
    EXPECT_EQ(carLog->log.back().what, "exit");
}

// The facing sides are 2 apart (x=0.5 and x=2.5), so at speed 10 the cars meet after 0.2 s, well
// within the half second simulated. Zero gravity keeps both on one line, as there is no floor.
TEST_F(PhysicsTest, RamBetweenTwoCarsReportsImpulseAndRelativeVelocity) {
    Physics::SetGravity(Vector3::zero());
    auto* a = Box("A", {0, 0, 0}, {1, 1, 1}, true);
    auto* b = Box("B", {3, 0, 0}, {1, 1, 1}, true);
    Collision seen;
    int enters = 0;
    a->AddComponent<Listener>()->onEnter = [&](const Collision& c) {
        // Copied, because the callback receives only a reference and the checks are made after the
        // run has ended.
        seen = c;
        ++enters;
    };
    a->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    Seconds(0.5);
    ASSERT_EQ(enters, 1);
    EXPECT_EQ(seen.rigidbody, b->GetComponent<Rigidbody>());
    // The other body's velocity minus the listener's own, from before the impact: 0 - 10 = -10.
    EXPECT_NEAR(seen.relativeVelocity.x, -10, 0.5f);
    EXPECT_LT(seen.impulse.x, -1.0f) << "A was pushed back, along its normals";
    EXPECT_GT(b->GetComponent<Rigidbody>()->velocity().x, 1.0f) << "B was pushed on";
}

// The two boxes reach 0.5 below the car's centre, and the wheel reaches 0.2 + 0.3 = 0.5 below it,
// so all three colliders can touch the floor together. The body must still be told of one contact,
// not three.
TEST_F(PhysicsTest, BodyWithSeveralCollidersGetsOneEnterPerOtherBody) {
    Ground();
    auto* car = GameObject::Create("Car");
    car->transform()->SetPosition({0, 1, 0});
    auto* front = car->AddComponent<BoxCollider>();
    // Unit boxes centred at z=0.6 and z=-0.6 leave a gap of 0.2 between them, so they are separate
    // shapes under one body.
    front->SetCenter({0, 0, 0.6f});
    auto* back = car->AddComponent<BoxCollider>();
    back->SetCenter({0, 0, -0.6f});
    auto* wheel = GameObject::Create("Wheel", car);
    wheel->transform()->SetLocalPosition({1, -0.2f, 0});
    wheel->AddComponent<SphereCollider>()->SetRadius(0.3f);
    wheel->AddComponent<Listener>();
    // Added after the colliders, including the one on the child. Colliders that already exist must
    // be attached to a body that arrives later, which the attachedRigidbody checks below confirm.
    car->AddComponent<Rigidbody>();
    auto* log = car->AddComponent<Listener>();
    Seconds(1.5);
    EXPECT_EQ(log->Count("enter"), 1);
    EXPECT_EQ(front->attachedRigidbody(), car->GetComponent<Rigidbody>());
    EXPECT_EQ(wheel->GetComponent<SphereCollider>()->attachedRigidbody(), car->GetComponent<Rigidbody>());
    // The contact lasts as long as some collider of the body touches the floor; shifts between the
    // three must not be reported as an exit.
    EXPECT_EQ(log->Count("exit"), 0);
}

// A body at rest is the hard case, since nothing about it changes when the zone appears. The
// overlap must be found from the zone being switched on alone.
TEST_F(PhysicsTest, TriggerSwitchedOnOverRestingBodyEntersOnceAndExitsWhenSwitchedOff) {
    Ground();
    auto* car = Box("Car", {0, 0.5f, 0}, {1, 1, 1}, true);
    auto* carLog = car->AddComponent<Listener>();
    Seconds(3);  // at rest, asleep
    auto* zone = Box("Zone", {0, 0.5f, 0}, {3, 3, 3}, false);
    auto* zoneCollider = zone->GetComponent<BoxCollider>();
    zoneCollider->SetIsTrigger(true);
    // Switched off before any frame runs, so the overlap with the car goes unseen until the
    // collider is enabled below.
    zoneCollider->SetEnabled(false);
    auto* zoneLog = zone->AddComponent<Listener>();
    Frames(5);
    EXPECT_EQ(carLog->Count("trigger-enter"), 0);

    zoneCollider->SetEnabled(true);
    Frames(10);
    EXPECT_EQ(carLog->Count("trigger-enter"), 1);
    EXPECT_EQ(zoneLog->Count("trigger-enter"), 1);
    // Ten frames hold about eight fixed steps: the first reports the enter and later ones the
    // stays.
    EXPECT_GT(zoneLog->Count("trigger-stay"), 3);
    EXPECT_EQ(zoneLog->log.front().other, "Car");
    EXPECT_EQ(carLog->Count("enter"), 1) << "the trigger is not a contact";

    zoneCollider->SetEnabled(false);
    // Checked before any frame runs: the exit is sent from within SetEnabled. The second check,
    // five frames on, makes sure that the following steps do not send it again.
    EXPECT_EQ(carLog->Count("trigger-exit"), 1) << "at once";
    Frames(5);
    EXPECT_EQ(carLog->Count("trigger-exit"), 1);
    EXPECT_NEAR(car->transform()->position().y, 0.5f, 0.05f) << "a trigger does not push";
}

// Switching off the collider, deactivating its object and destroying the object must look alike to
// the body that rested on it: one exit, then a fall.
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
        // Half a second of falling takes the car from y=0.5 to below the old floor surface at 0.
        // It also shows that the body does not stay asleep on a floor that has gone.
        Frames(30);
        EXPECT_LT(car->transform()->position().y, 0.0f) << way << ": nothing holds it any more";
        Object::Destroy(car);
        // In the "destroy" case the floor is already gone and its pointer must not be used again.
        if (w != "destroy") Object::Destroy(floor);
        Frames(1);
    }
}

// Thrower sits on the same object as Listener and is added first, so the test shows that an
// exception in one component's callback does not keep the message from the next component.
TEST_F(PhysicsTest, ExceptionInContactCallbackIsLoggedAndTheNextCallbackRuns) {
    Ground();
    auto* car = Box("Car", {0, 0.6f, 0}, {1, 1, 1}, true);
    car->AddComponent<Thrower>();
    auto* log = car->AddComponent<Listener>();
    // The error count is compared with its value from before the run, so errors logged earlier do
    // not matter.
    int errors = Log::ErrorCount();
    Frames(20);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    EXPECT_EQ(log->Count("enter"), 1);
    EXPECT_GT(log->Count("stay"), 0);
}

// Two rings sink from y=0 to y=-20 through water between -10.5 and -9.5. One has a kinematic body,
// the other none. Neither kind of pair, kinematic with static or static with static, may produce
// contact or trigger messages.
TEST_F(PhysicsTest, KinematicRingMovedByTweenNeverTouchesStaticWater) {
    int ground = 8;
    LayerMask::SetLayerName(ground, "Wall");
    auto* ring = Ring("Racetrack1", 0, ground);
    auto* ringBody = ring->AddComponent<Rigidbody>();
    ringBody->SetIsKinematic(true);
    auto* ringLog = ring->AddComponent<Listener>();
    auto* bare = Ring("Racetrack2", 0, ground);  // a ring with no body at all
    // Radius 8 around x=30 spans x from 22 to 38: clear of the first ring, and inside both the
    // water (up to x=50) and the trigger zone (x from 10 to 50).
    bare->transform()->SetPosition({30, 0, 0});
    auto* bareLog = bare->AddComponent<Listener>();
    auto* water = Box("Water", {0, -10, 0}, {100, 1, 100}, false);
    auto* waterLog = water->AddComponent<Listener>();
    auto* waterTrigger = Box("WaterZone", {30, -10, 0}, {40, 4, 40}, false);
    waterTrigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* triggerLog = waterTrigger->AddComponent<Listener>();
    // A car on the ring rides down with it.
    auto* car = Box("Car", {6, 1, 0}, {1, 1, 1}, true);

    // Gives the car time to drop onto the ring, whose top is at 0.25, so that ringLog has a
    // contact to show before the rings move.
    Seconds(1);
    Tweens::DOMoveY(ring->transform(), -20, 3);
    Tweens::DOMoveY(bare->transform(), -20, 3);
    // Half a second longer than the tweens, so both rings have reached their end height when it is
    // checked.
    Seconds(3.5);
    EXPECT_NEAR(ring->transform()->position().y, -20, 1e-3f);
    // Only the car touched anything.
    EXPECT_GT(ringLog->Count("enter"), 0);
    // The water may or may not have met the car by now, so its log is not required to hold
    // anything; any entry must name the car, never the ring.
    for (auto* log : {ringLog, waterLog})
        for (auto& e : log->log) EXPECT_EQ(e.other, "Car");
    EXPECT_TRUE(bareLog->log.empty());
    // The zone begins at x=10 and the car starts at x=6, so the bare ring is what could have set
    // it off.
    EXPECT_TRUE(triggerLog->log.empty());
    EXPECT_LT(car->transform()->position().y, -5.0f) << "the ground went away under the car";
}

// The rings stand at y=0, 2 and 4 with their tops at 0.25, 2.25 and 4.25. A ray from y=10 meets
// them from the highest down, and each counts once although the ray passes through both its faces.
TEST_F(PhysicsTest, RaycastAllThroughStackedRingsByLayerMask) {
    LayerMask::SetLayerName(8, "Wall");
    LayerMask::SetLayerName(9, "Obstacle");
    int wall = LayerMask::GetMask("Wall");
    for (int i = 0; i < 3; ++i) Ring("Racetrack" + std::to_string(i), float(i) * 2, 8);
    // Hangs above the top ring, from y=4.5 to 5.5, so it is the first thing below the ray whenever
    // triggers are included.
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
    // A length of 7 ends at y=3: past the first top at 4.25 (5.75 away), short of the second at
    // 2.25 (7.75 away).
    EXPECT_EQ(Physics::RaycastAll(from, down, 7, wall).size(), 1u) << "distance bounds the ray";
    EXPECT_TRUE(Physics::RaycastAll({2, 10, 0.3f}, down, 20, wall).empty()) << "through the hole in the middle";

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(from, down, hit, 20));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Racetrack2") << "triggers are skipped by default";
    ASSERT_TRUE(Physics::Raycast(from, down, hit, 20, Physics::DefaultRaycastLayers, true));
    EXPECT_EQ(hit.collider->gameObject()->name(), "PropBox");
}

// The sphere covers x from -0.2 to 2.2. A ends at 0.5 and B starts at 1.5, so both are touched
// although neither centre is the sphere's; Far starts at 8.5. A static collider and a body's
// collider are both found.
TEST_F(PhysicsTest, OverlapSphereFindsCollidersByMask) {
    LayerMask::SetLayerName(8, "Wall");
    auto* a = Box("A", {0, 0, 0}, {1, 1, 1}, false);
    auto* b = Box("B", {2, 0, 0}, {1, 1, 1}, true);
    // Keeps B level with the sphere during the frame that follows.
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

// At scale 2 the centre offset 0.5 becomes 1 and the half size 0.5 becomes 1, so the box spans y
// from 0 to 2. At scale 3 it spans 0 to 3. Offset and size must both scale, or the top ends up
// elsewhere.
TEST_F(PhysicsTest, CollidersScaleWithTheirTransform) {
    auto* g = Box("Crate", {0, 0, 0}, {1, 1, 1}, false);
    auto* box = g->GetComponent<BoxCollider>();
    box->SetCenter({0, 0.5f, 0});
    g->transform()->SetLocalScale({2, 2, 2});
    g->transform()->SetEulerAngles({0, 45, 0});
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.y, 1, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1, 1e-4f) << "no margin";
    // Turned by 45 degrees, a half width of 1 reaches cos 45 + sin 45 = 1.414 along x.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4f) << "the turned box's corners";
    RaycastHit hit;
    // No frame has run since the box was built and scaled, so a query must find new colliders
    // without waiting for a step.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
    g->transform()->SetLocalScale({3, 3, 3});  // grown (a car's growth step)
    Frames(2);  // a fixed step takes it up
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 3, 1e-3f);
}

// At scale 1 the default box and sphere reach 0.5 above their centre and the default capsule 1.
// Scale 2 doubles that. The ray and the reported bounds must agree on the same top, the bounds
// within a tighter tolerance.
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
        // The shapes all stand at the origin, so the old one must be gone before the next ray is
        // cast, or the taller of the two would be hit.
        Frames(1);
    }
}

// The car passes the post without touching: the car reaches z=0.5 and the post starts at z=1.5.
// The sensor of radius 2 does reach it, from about x=3.2 to x=6.8, so 3 s at speed 5 cover both
// the enter and the exit.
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
    // Both the sensor's object and the body carrying it hear of the trigger, once each. The first
    // entry being the post also shows that the sensor does not report the car's own box, which it
    // surrounds throughout.
    for (auto* log : {carLog, sensorLog}) {
        EXPECT_EQ(log->Count("trigger-enter"), 1);
        EXPECT_EQ(log->Count("trigger-exit"), 1);
        EXPECT_EQ(log->log.front().other, "Post");
    }
    EXPECT_EQ(postLog->Count("trigger-enter"), 1);
    // The post is told of the object that holds the trigger collider, not of the body it is
    // attached to.
    EXPECT_EQ(postLog->log.front().other, "Sensor");
    EXPECT_EQ(carLog->Count("enter"), 0) << "the car itself passed by";
    EXPECT_NEAR(car->transform()->position().x, 15, 0.1f) << "the sensor does not push";
}

// Ball and floor get the same bounciness. At 0 the ball must stay near its resting height of 0.5;
// at 1 it must climb back to at least 2, but not far above the 3 it was dropped from.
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
        // The frame limit ends the loop even if the ball never comes down. A centre at 0.6 is 0.1
        // above the resting height.
        for (int f = 0; f < 120 && ball->transform()->position().y > 0.6f; ++f) Frames(1);  // down to the floor
        // The ball must not be on its way up yet; otherwise part of the rebound would be missing
        // from the peak measured next.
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
    // Set for the pair (0, 10) and asked for as (10, 0): the order of the two layers must not
    // matter. The floor is given no layer and so is on layer 0.
    Physics::IgnoreLayerCollision(0, 10);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 0));
    Seconds(1);
    // A floor that still held the box would keep it at 0.5.
    EXPECT_LT(ghost->transform()->position().y, -1.0f);
}

// Tilted boxes tumble into each other because small differences grow quickly in such a pile. Any
// dependence on leftover state would show in the final positions.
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
            // Columns 0.7 apart are narrower than the unit boxes, and each box starts 1.1 above
            // the one before it, so they land on one another's edges.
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
            // Only plain floats leave the lambda; the world and its bodies end with it.
            Vector3 p = b->transform()->position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    auto a = run();
    auto b = run();
    // Exact equality of all 18 coordinates, without a tolerance: the runs must match bit for bit,
    // not just closely.
    EXPECT_EQ(a, b);
}

}  // namespace

// A yes-or-no ray looks only among what its mask may hit, and poses are read again only where a
// transform (or a parent) was written: after each change the next frame's rays must answer as
// the all-hits ray (RaycastAll) does, and as expected at the old place and the new.
TEST_F(PhysicsTest, YesOrNoRaysFollowEveryChangeOfWhatTheyMayHit) {
    // Layer masks hold one bit per layer, so these match layers 8 and 9 without naming them.
    const int wall = 1 << 8, obstacle = 1 << 9;
    auto* parent = GameObject::Create("Island");
    auto* plank = Box("Plank", {0, 0, 0}, {2, 0.6f, 2}, false);
    plank->SetLayer(8);
    plank->transform()->SetParent(parent->transform());
    auto* mover = GameObject::Create("Slider");
    mover->transform()->SetPosition({10, 0, 0});
    Frames(1);
    auto* box = plank->GetComponent<BoxCollider>();
    const Vector3 down{0, -1, 0};
    struct Step {
        // The steps run in order on the same plank and each builds on the state left by the last;
        // reordering or removing one changes what the later ones should expect. `trigger` says
        // whether the plank is a trigger after the change.
        const char* change;
        std::function<void()> apply;
        Vector3 at;  // where the plank should now be
        int mask;    // the mask it should now answer to
        bool trigger;
    } steps[] = {
        {"as built", [] {}, {0, 0, 0}, wall, false},
        {"layer changed", [&] { plank->SetLayer(9); }, {0, 0, 0}, obstacle, false},
        {"parent moved", [&] { parent->transform()->SetPosition({4, 0, 0}); }, {4, 0, 0}, obstacle, false},
        {"parent turned", [&] { parent->transform()->SetEulerAngles({0, 90, 0}); }, {4, 0, 0}, obstacle, false},
        {"moved under another parent", [&] { plank->transform()->SetParent(mover->transform(), false); }, {10, 0, 0}, obstacle,
         false},
        {"made a trigger", [&] { box->SetIsTrigger(true); }, {10, 0, 0}, obstacle, true},
        {"made solid again and moved back", [&] {
             // With `false` the local pose is kept. It is still zero, so losing the parent at x=10
             // puts the plank back at the origin.
             box->SetIsTrigger(false);
             plank->transform()->SetParent(nullptr, false);
         }, {0, 0, 0}, obstacle, false},
        {"put back on its layer", [&] { plank->SetLayer(8); }, {0, 0, 0}, wall, false},
        {"switched off", [&] { plank->SetActive(false); }, {100, 0, 0}, wall, false},
    };
    for (auto& s : steps) {
        s.apply();
        Frames(1);
        // The first three are the places the plank visits. With it at x=10, its edge is at 11:
        // 10.95 lies just inside and 11.2 just outside.
        for (Vector3 x : {Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(10, 0, 0), Vector3(10.95f, 0, 0), Vector3(11.2f, 0, 0)})
            for (int mask : {wall, obstacle})
                for (bool triggers : {false, true}) {
                    // Starts at y=1, above the plank's top at 0.3, so the ray never begins inside
                    // the box.
                    Vector3 from = x + Vector3(0, 1, 0);
                    // This overload returns no hit details, so it can stop at the first collider
                    // found, while the next line collects them all.
                    bool fast = Physics::Raycast(from, down, 5, mask, triggers);
                    bool walk = !Physics::RaycastAll(from, down, 5, mask, triggers).empty();
                    // A hit needs the right layer, triggers allowed if the plank is one, and an x
                    // within its half width of 1. The switched-off step sets x=100, which none of
                    // these rays comes near, so it expects no hit at all.
                    bool expected = mask == s.mask && (triggers || !s.trigger) && std::fabs(x.x - s.at.x) < 1.0f;
                    // Two separate checks: the first tells that the two kinds of ray disagree, the
                    // second that the answer itself is wrong, even if both agree.
                    EXPECT_EQ(fast, walk) << s.change << " at x=" << x.x << " mask " << mask << " triggers " << triggers;
                    EXPECT_EQ(fast, expected) << s.change << " at x=" << x.x << " mask " << mask << " triggers " << triggers;
                }
    }
}

// A static collider's broadphase bounds are set when it moves or changes, not recomputed every
// step: after each change, the next frame's pairs and rays must find it where it now is.
TEST_F(PhysicsTest, StaticCollidersMovedOrChangedByHandAreFoundWhereTheyAre) {
    auto* crate = Box("Crate", {0, 0, 0}, {1, 1, 1}, true);
    // The crate must stay put, spanning x from -0.5 to 0.5, so that only changes to the static
    // colliders decide whether it is in the zone.
    crate->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* crateLog = crate->AddComponent<Listener>();
    auto* holder = GameObject::Create("Holder");
    auto* zone = Box("Zone", {10, 0, 0}, {1, 1, 1}, false);
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->transform()->SetParent(holder->transform());
    auto* plank = Box("Plank", {20, 0, 0}, {1, 1, 1}, false);
    Frames(3);
    // Changes add up from row to row. The zone moved to 0.5 lies at 4.5 once its parent moves by
    // 4, and growing it to 8.5 makes it span 0.25 to 8.75, which reaches the crate's edge at 0.5.
    // The plank's half width of 0.7071 is 0.5 * sqrt(2), from its 45 degree turn.
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool inZone;  // the crate inside the trigger
        float zoneX, zoneHalf, plankX, plankHalf;  // where rays must find them, and their half widths along x
    } changes[] = {
        {"as built", [] {}, false, 10, 0.5f, 20, 0.5f},
        {"zone moved onto the crate", [&] { zone->transform()->SetPosition({0.5f, 0, 0}); }, true, 0.5f, 0.5f, 20, 0.5f},
        {"its parent moved it away", [&] { holder->transform()->SetPosition({4, 0, 0}); }, false, 4.5f, 0.5f, 20, 0.5f},
        {"grown until it reaches the crate", [&] { zone->GetComponent<BoxCollider>()->SetSize({8.5f, 1, 1}); }, true, 4.5f, 4.25f, 20,
         0.5f},
        {"plank moved to x=12", [&] { plank->transform()->SetPosition({12, 0, 0}); }, true, 4.5f, 4.25f, 12, 0.5f},
        {"plank turned and moved to x=30", [&] {
             plank->transform()->SetPosition({30, 0, 0});
             plank->transform()->SetEulerAngles({0, 45, 0});
         }, true, 4.5f, 4.25f, 30, 0.7071f},
        {"nothing changes for a while", [&] { Frames(10); }, true, 4.5f, 4.25f, 30, 0.7071f},
    };
    const Vector3 down{0, -1, 0};
    for (auto& c : changes) {
        int enters = crateLog->Count("trigger-enter"), exits = crateLog->Count("trigger-exit");
        // More enters than exits means the crate is inside at this moment, before the change is
        // applied.
        bool wasIn = enters > exits;
        c.apply();
        // Two frames contain at least one fixed step, which is what finds or ends overlaps.
        Frames(2);
        EXPECT_EQ(crateLog->Count("trigger-enter") > crateLog->Count("trigger-exit"), c.inZone) << c.what;
        // If the change leaves the crate in or out as before, no new enter may come. Moving the
        // plank, for one, must not make the zone report the crate again.
        if (wasIn == c.inZone) {
            EXPECT_EQ(crateLog->Count("trigger-enter"), enters) << c.what;
        }
        struct Target {
            std::string name;
            float x, half;
        };
        for (const Target& t : {Target{"Zone", c.zoneX, c.zoneHalf}, Target{"Plank", c.plankX, c.plankHalf}})
            for (float at : {t.x, t.x + t.half - 0.05f, t.x + t.half + 0.1f}) {
                const std::string& name = t.name;
                Vector3 from{at, 3, 0};
                // Each target is probed at its centre, 0.05 inside its edge and 0.1 outside it.
                // Bounds left at the old place or size fail the first two; a shape that kept its
                // old place fails the last.
                const bool expected = at < t.x + t.half;
                bool all = false;
                // Hits are matched by name, since the ray may also pass through the crate where
                // the zone overlaps it.
                for (auto& h : Physics::RaycastAll(from, down, 5, Physics::DefaultRaycastLayers, true))
                    all = all || h.collider->gameObject()->name() == name;
                RaycastHit hit;
                bool nearest = Physics::Raycast(from, down, hit, 5, Physics::DefaultRaycastLayers, true) &&
                               hit.collider->gameObject()->name() == name;
                EXPECT_EQ(all, expected) << c.what << ": " << name << " at x=" << at;
                EXPECT_EQ(nearest, expected) << c.what << ": " << name << " at x=" << at;
                // This ray does not say what it hit, so its answer counts only where nothing else
                // lies below. The outer probes meet that: beside a zone ending at x=5, for
                // instance, x=5.1 is well clear of the crate, which ends at 0.5.
                if (at != t.x) {
                    EXPECT_EQ(Physics::Raycast(from, down, 5, Physics::DefaultRaycastLayers, true), expected)
                        << c.what << ": " << name << " at x=" << at;
                }
            }
    }
}

namespace {
// Bullet's own walk over the broadphase: the collision objects its ray reaches, in its order.
struct WalkRecorder : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*> reached;
    // Fills in the fields Bullet's tree walk reads from the callback. For a ray 10 straight down,
    // the inverse direction is (large, -1, large), the signs are (0, 1, 0) and the length limit is
    // 10. The large value stands in for a division by zero on axes the ray does not move along.
    // The two points must differ, as the direction is normalized.
    WalkRecorder(const btVector3& from, const btVector3& to) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    // Called for objects whose bounding box the ray reaches, before any test against the real
    // shape, so the list may hold more than the ray truly hits. That is harmless here, as only the
    // relative order is used.
    bool process(const btBroadphaseProxy* proxy) override {
        reached.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};
}  // namespace

// Colliders at the same distance along a ray (overlapping planks with one top face) are listed
// in the order Bullet's broadphase walk reaches them, by the all-hits and the nearest-hit rays alike,
// while bodies move about and the broadphase's tree changes shape.
TEST_F(PhysicsTest, RaysListCollidersAtEqualDistancesInTheBroadphaseWalksOrder) {
    // Edges on a half-metre grid and rays a quarter metre from any edge: every distance is exact.
    for (int i = 0; i < 24; ++i)
        Box("Plank" + std::to_string(i), {float(i % 6) * 0.5f, 0, float(i / 6) * 0.5f}, {1, 1, 1}, false);
    // Small bodies dropped from different heights. Their falling and landing changes the
    // broadphase tree between rounds, while the planks and their equal distances stay as they are.
    for (int i = 0; i < 5; ++i) Box("Crate" + std::to_string(i), {float(i) * 0.9f, 3 + float(i), 1}, {0.5f, 0.5f, 0.5f}, true);
    btDiscreteDynamicsWorld& bullet = PhysicsWorld::Of(world).bullet();
    int ties = 0;
    for (int round = 0; round < 6; ++round) {
        Frames(7);
        // The planks cover x from -0.5 to 3 and z from -0.5 to 2. The first row and column, at
        // -0.75, miss them all, so rays with no plank below are part of the check too.
        for (float x = -0.75f; x < 3.2f; x += 0.5f)
            for (float z = -0.75f; z < 2.2f; z += 0.5f) {
                const Vector3 from{x, 5, z}, down{0, -1, 0};
                auto hits = Physics::RaycastAll(from, down, 10);
                WalkRecorder walk({from.x, from.y, from.z}, {from.x, from.y - 10, from.z});
                bullet.getBroadphase()->rayTest({from.x, from.y, from.z}, {from.x, from.y - 10, from.z}, walk);
                // Position of a collider in Bullet's walk, or -1 if the walk did not reach it. An
                // entry without a collider of its own stands for a whole body, so it is matched
                // through the collider's attached body.
                auto rank = [&](const Collider* c) {
                    for (size_t i = 0; i < walk.reached.size(); ++i) {
                        auto* e = static_cast<const PhysicsEntry*>(walk.reached[i]->getUserPointer());
                        if (e && (e->collider == c || (!e->collider && e->body == c->attachedRigidbody()))) return int(i);
                    }
                    return -1;
                };
                // Compares neighbours in the list, so an empty or single result is skipped. Plank
                // tops at 0.5 are exactly 4.5 below the start, which is why plain equality finds
                // the ties.
                for (size_t i = 1; i < hits.size(); ++i)
                    if (hits[i].distance == hits[i - 1].distance) {
                        ++ties;
                        EXPECT_LT(rank(hits[i - 1].collider), rank(hits[i].collider)) << "at " << x << ", " << z;
                    }
                RaycastHit nearest;
                ASSERT_EQ(Physics::Raycast(from, down, nearest, 10), !hits.empty());
                if (!hits.empty()) {
                    // The nearest-hit ray must settle a tie the same way as the list does: among
                    // equal distances, the collider reached first wins.
                    EXPECT_EQ(nearest.collider, hits.front().collider) << "at " << x << ", " << z;
                }
            }
    }
    // Guards against passing without having compared anything. A ray over four overlapping planks
    // gives three ties; over the whole grid that makes 61 a round, 366 in six rounds, so the limit
    // leaves ample room.
    EXPECT_GT(ties, 100) << "the planks' shared faces give equal distances";
}
