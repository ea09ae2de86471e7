// The upright cylinder collider: a body comes to rest on its top, inside its radius only, and
// a ray finds its top.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/WorldFixture.h"

using namespace engine;

TEST_F(WorldTest, CylinderColliderHoldsBodiesOnItsTopWithinItsRadius) {
    auto* island = GameObject::Create("Island");
    auto* c = island->AddComponent<CylinderCollider>();
    c->SetRadius(5);
    c->SetHeight(1);
    c->SetCenter({0, -0.5f, 0});
    auto drop = [](const char* name, Vector3 at) {
        auto* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        g->AddComponent<BoxCollider>();
        g->AddComponent<Rigidbody>();
        return g;
    };
    auto* on = drop("On", {3.5f, 2, 0});
    auto* off = drop("Off", {6.5f, 2, 0});  // beyond the radius, inside the bounding box's corner
    Seconds(2);
    EXPECT_NEAR(on->transform()->position().y, 0.5f, 0.05f);
    EXPECT_LT(off->transform()->position().y, -2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-4, 3, 0}, Vector3::down(), hit, 10));
    EXPECT_NEAR(hit.point.y, 0, 0.05f);
    EXPECT_FALSE(Physics::Raycast({4.5f, 3, 4.5f}, Vector3::down(), 10)) << "a corner of the square around it is empty";
}
