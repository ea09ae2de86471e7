// Navigation meshes from arena ground and agents walking them, on a headless world.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Counts only collisions that begin with the object named "Rammer", so touching the ground does
// not add to the number.
class HitCounter : public MonoBehaviour {
public:
    void OnCollisionEnter(const Collision& c) override {
        if (c.gameObject->name() == "Rammer") ++hits;
    }
    int hits = 0;
};

// Two rings (band 2..6 around x = -10 and x = 10, top at y = 0.5) joined by a bridge 3 wide.
class NavigationTest : public WorldTest {
protected:
    static constexpr int kWall = 8;
    static constexpr float kTop = 0.5f;
    NavigationTest() {
        // The name has to be set before GetMask("Wall") looks it up below. The ground must also be
        // in place before the build, which works from the colliders it finds at that moment.
        LayerMask::SetLayerName(kWall, "Wall");
        Ground("Racetrack0", {-10, 0, 0}, Mesh::Ring(2, 6, 1, 48));
        Ground("Racetrack1", {10, 0, 0}, Mesh::Ring(2, 6, 1, 48));
        // Centred on the origin, the box covers x from -5 to 5 and z from -1.5 to 1.5. The rings
        // reach in to x = -4 and x = 4, so the pieces overlap at both ends, and between those two
        // values the bridge is the only ground.
        Ground("RacetrackBridge", {0, 0, 0}, Mesh::Box({10, 1, 3}));
        auto* water = GameObject::Create("Water");  // not on the ground layer: no part of the mesh
        water->transform()->SetPosition({0, -2, 0});
        water->AddComponent<MeshCollider>()->SetSharedMesh(std::make_shared<Mesh>(Mesh::Plane(80, 80)));
        NavMeshBuildSettings s;
        s.agentRadius = 0.5f;
        built = NavMesh::Build(s, LayerMask::GetMask("Wall"));
    }
    // Layer names are shared by the whole process, so they are put back for the tests that follow.
    ~NavigationTest() override { LayerMask::ResetNames(); }
    void Ground(const std::string& name, Vector3 pos, Mesh mesh) {
        auto* g = GameObject::Create(name);
        g->SetLayer(kWall);
        g->transform()->SetPosition(pos);
        g->AddComponent<MeshCollider>()->SetSharedMesh(std::make_shared<Mesh>(std::move(mesh)));
    }
    // The object is placed before the agent is added, so the component starts out at its final
    // position. Tests that measure arrival rely on the stopping distance of 1 set here.
    NavMeshAgent* Agent(Vector3 pos) {
        auto* g = GameObject::Create("GameCar_2");
        g->transform()->SetPosition(pos);
        auto* a = g->AddComponent<NavMeshAgent>();
        a->speed = 6;
        a->stoppingDistance = 1;
        return a;
    }
    // Kept for the tests to assert on, since a fatal gtest assertion cannot be used in a
    // constructor.
    bool built = false;
    // Start and goal each lie 4 from the centre of their ring, in the middle of the 2..6 band, and
    // on different rings, so a path between them has to use the bridge.
    const Vector3 start{-10, kTop, 4};
    const Vector3 goal{10, kTop, -4};
};

TEST_F(NavigationTest, AgentWalksAcrossTheBridgeToWithinItsStoppingDistance) {
    ASSERT_TRUE(built);
    EXPECT_GT(NavMesh::PolygonCount(), 0);
    auto* agent = Agent(start);
    EXPECT_EQ(agent->destination(), start) << "its own position before a destination is set";
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->destination(), goal);
    // The straight line is already about 21.5 long (20 along x, 8 along z), so a real path cannot
    // be shorter than this bound.
    EXPECT_GT(agent->remainingDistance(), 20.0f);
    for (auto& c : agent->pathCorners()) {
        if (std::fabs(c.x) < 4) {
            EXPECT_LT(std::fabs(c.z), 1.5f) << "a turn off the bridge at x=" << c.x;
        }
    }

    Transform* t = agent->transform();
    bool crossed = false;
    // The loop leaves a little outside the stopping distance of 1, and the limit of 1200 frames
    // ends the test if the agent gets stuck.
    for (int f = 0; f < 60 * 20 && Vector3::Distance(t->position(), goal) > 1.2f; ++f) {
        Frames(1);
        Vector3 p = t->position();
        ASSERT_NEAR(p.y, kTop, 0.25f) << "frame " << f;
        if (std::fabs(p.x) < 4) {
            ASSERT_LT(std::fabs(p.z), 1.5f) << "walked off the bridge at frame " << f;
            // Shows that the bounds check above really ran; without it, an agent that never
            // reached the bridge would pass that check unnoticed.
            crossed = true;
        }
    }
    // Gives the agent time to cover the last stretch and come to rest before its speed is checked.
    Frames(60);
    EXPECT_TRUE(crossed);
    EXPECT_LE(Vector3::Distance(t->position(), goal), agent->stoppingDistance + 0.15f);
    EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance + 0.05f);
    EXPECT_NEAR(agent->velocity().magnitude(), 0, 1e-3f);
    // An unturned object faces along z with a forward x of 0, so any clear x part means the agent
    // has rotated.
    EXPECT_GT(std::fabs(t->forward().x), 0.1f) << "it turned to where it went";
}

TEST_F(NavigationTest, DestinationOffTheMeshIsRefusedAndTheAgentKeepsStill) {
    auto* agent = Agent(start);
    // The rings end at z = 6 and -6, which leaves this point 14 or more from any ground.
    EXPECT_FALSE(agent->SetDestination({0, kTop, 20}));  // out over the water
    EXPECT_FALSE(agent->hasPath());
    Frames(60);
    EXPECT_EQ(agent->transform()->position(), start);
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath(start, {0, kTop, 20}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    ASSERT_TRUE(NavMesh::CalculatePath(start, goal, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavigationTest, AgentOffTheMeshLogsOnceAndStandsStill) {
    auto* agent = Agent({0, -2, 20});
    // Counted after the agent is made, so only warnings from the call and the frames below matter.
    // Exactly one more after 30 frames means the message is not repeated each frame.
    int warnings = Log::WarningCount();
    EXPECT_FALSE(agent->SetDestination(goal));
    Frames(30);
    EXPECT_EQ(Log::WarningCount(), warnings + 1);
    EXPECT_EQ(agent->transform()->position(), Vector3(0, -2, 20));
    EXPECT_FALSE(agent->isOnNavMesh());
    // Once it has been put on the mesh, the agent accepts the same goal it refused before.
    ASSERT_TRUE(agent->Warp(start));
    EXPECT_TRUE(agent->SetDestination(goal));
}

TEST_F(NavigationTest, SamplePositionFindsTheGroundWithinTheDistance) {
    NavMeshHit hit;
    // The point is 1.5 above the top at 0.5, which is within the search distance of 2.
    ASSERT_TRUE(NavMesh::SamplePosition({-10, 2, 4}, hit, 2));
    EXPECT_NEAR(hit.position.y, kTop, 0.2f);
    EXPECT_NEAR(hit.distance, 1.5f, 0.2f);
    // The hole has a radius of 2, so from its centre the nearest ground is 2 sideways and 1.5
    // down, about 2.5 away and beyond the limit of 1.
    EXPECT_FALSE(NavMesh::SamplePosition({-10, 2, 0}, hit, 1)) << "the ring's hole";
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 20}, hit, 3));
    // The same struct served every query, so a failed one must leave its flag false.
    EXPECT_FALSE(hit.hit);
}

TEST_F(NavigationTest, AgentWithDynamicBodyIsPushedByACollisionAndWalksOn) {
    auto* agent = Agent(start);
    auto* car = agent->gameObject();
    car->AddComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
    auto* body = car->AddComponent<Rigidbody>();
    // Without this the blow could tip the box over instead of only shoving it.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto* hits = car->AddComponent<HitCounter>();
    ASSERT_TRUE(agent->SetDestination(goal));
    Seconds(0.5);
    Vector3 before = car->transform()->position();
    EXPECT_GT(Vector3::Distance(before, start), 0.5f) << "the body moves by the agent's steering";

    auto* rammer = GameObject::Create("Rammer");
    rammer->transform()->SetPosition(before + Vector3(0, 0, 1.5f));
    rammer->AddComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
    auto* rb = rammer->AddComponent<Rigidbody>();
    // The rammer starts 1.5 away on the +z side and drives towards -z, straight at the car.
    rb->SetVelocity({0, 0, -5});
    float pushed = 0;
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        // Keeps the lowest z velocity of the 30 frames, because a single reading at the end could
        // come after the steering has taken over again.
        pushed = std::min(pushed, body->velocity().z);
    }
    EXPECT_GE(hits->hits, 1);
    EXPECT_LT(pushed, -1.5f) << "the ram moved the car sideways";

    Seconds(15);
    EXPECT_LE(Vector3::Distance(car->transform()->position(), goal), agent->stoppingDistance + 0.3f);
    EXPECT_NEAR(car->transform()->position().y, kTop, 0.05f);
}

}  // namespace

// Changing the ground does not count until the next build, so each step here alters the scene,
// builds again and then asks for the same path.
TEST_F(NavigationTest, ABuildFollowsTheGroundAsItLiesAtThatBuild) {
    ASSERT_TRUE(built);
    NavMeshBuildSettings s;
    s.agentRadius = 0.5f;
    const int polygons = NavMesh::PolygonCount();
    // The same ground again, as for the next match on the same arena: the same mesh.
    ASSERT_TRUE(NavMesh::Build(s, LayerMask::GetMask("Wall")));
    EXPECT_EQ(NavMesh::PolygonCount(), polygons);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(start, goal, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Without the bridge the rings lie apart, and the mesh says so.
    GameObject* bridge = GameObject::Find("RacetrackBridge");
    ASSERT_TRUE(bridge);
    bridge->SetActive(false);
    ASSERT_TRUE(NavMesh::Build(s, LayerMask::GetMask("Wall")));
    // Either outcome is accepted for separated rings: no path at all, or one whose status is not
    // complete, such as a path that stops short.
    EXPECT_FALSE(NavMesh::CalculatePath(start, goal, NavMesh::AllAreas, path) && path.status == NavMeshPathStatus::PathComplete);
    // And with it back, the bridge is crossed again.
    bridge->SetActive(true);
    ASSERT_TRUE(NavMesh::Build(s, LayerMask::GetMask("Wall")));
    ASSERT_TRUE(NavMesh::CalculatePath(start, goal, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}
