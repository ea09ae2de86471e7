// The closed-form ray test of boxes and upright cylinders against Bullet's own ray test: on
// thousands of rays, many of them aimed at the edges and faces, whatever it decides Bullet
// decides the same way (but for Bullet's rare false hits on turned boxes), its hits lie on the
// surface, and it decides most rays.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/physics/ConvexRay.h"

using engine::ConvexRayResult;
using engine::RayAgainstConvex;

namespace {

// Whether a point in the shape's frame is inside it, grown by `grow` on every side.
bool Inside(bool cylinder, const btVector3& half, const btVector3& p, float grow) {
    if (cylinder) return std::fabs(p.y()) <= half.y() + grow && std::hypot(p.x(), p.z()) <= half.x() + grow;
    return std::fabs(p.x()) <= half.x() + grow && std::fabs(p.y()) <= half.y() + grow && std::fabs(p.z()) <= half.z() + grow;
}

struct Case {
    const char* name;
    bool cylinder;
    bool offsetChild;  // the shape as the one child of a compound, off its object's origin
    bool turned;       // the object at a random rotation (else upright, turned about y only)
};

class ConvexRayAgreement : public ::testing::TestWithParam<Case> {};

TEST_P(ConvexRayAgreement, DecidesOnlyWhatBulletDecidesTheSameWay) {
    const Case c = GetParam();
    std::mt19937 rng(12345);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    int decided = 0, hits = 0, total = 0, bulletOff = 0;
    for (int shapeNo = 0; shapeNo < 40; ++shapeNo) {
        std::unique_ptr<btConvexShape> shape;
        btVector3 half;
        if (c.cylinder) {
            float r = uni(0.3f, 8), h = uni(0.1f, 3);
            shape = std::make_unique<btCylinderShape>(btVector3(r, h, r));
            half = btVector3(r, h, r);
        } else {
            half = btVector3(uni(0.1f, 5), uni(0.1f, 3), uni(0.1f, 5));
            shape = std::make_unique<btBoxShape>(half);
        }
        btCompoundShape compound;
        btTransform child(btQuaternion(btVector3(0, 1, 0), uni(0, 6.28f)), btVector3(uni(-2, 2), uni(-2, 0), uni(-2, 2)));
        if (c.offsetChild) compound.addChildShape(child, shape.get());
        btCollisionShape* used = c.offsetChild ? static_cast<btCollisionShape*>(&compound) : shape.get();
        btQuaternion rot = c.turned ? btQuaternion(btVector3(uni(-1, 1), uni(-1, 1), uni(-1, 1)).normalized(), uni(0, 6.28f))
                                    : btQuaternion(btVector3(0, 1, 0), uni(0, 6.28f));
        btTransform world(rot, btVector3(uni(-20, 20), uni(-5, 5), uni(-20, 20)));
        btCollisionObject object;
        object.setCollisionShape(used);
        object.setWorldTransform(world);
        btTransform shapeWorld = c.offsetChild ? world * child : world;
        for (int k = 0; k < 150; ++k) {
            // Aim at a point on or near the surface (half the rays at an edge or a face, within
            // a few centimetres), from somewhere around the shape.
            btVector3 local(uni(-1, 1) * half.x(), uni(-1, 1) * half.y(), uni(-1, 1) * half.z());
            int axis = int(uni(0, 2.99f));
            local[axis] = (uni(0, 1) < 0.5f ? -1 : 1) * half[axis] * (k % 2 ? 1 + uni(-0.02f, 0.02f) : uni(0, 1.3f));
            if (c.cylinder && k % 3 == 0) {
                float a = uni(0, 6.28f);
                local.setX(half.x() * std::cos(a) * (1 + uni(-0.01f, 0.01f)));
                local.setZ(half.x() * std::sin(a) * (1 + uni(-0.01f, 0.01f)));
            }
            btVector3 target = shapeWorld * local;
            btVector3 dir(uni(-1, 1), uni(-1, 1), uni(-1, 1));
            if (k % 4 == 0) dir = btVector3(0, -1, 0);  // the ground rays: straight down
            if (dir.length2() < 1e-4f) continue;
            dir.normalize();
            float before = uni(0.2f, 6), after = uni(-0.5f, 4);
            btVector3 from = target - dir * before, to = target + dir * after;
            if (before + after < 0.05f) continue;

            btCollisionWorld::ClosestRayResultCallback bullet(from, to);
            btTransform ft, tt;
            ft.setIdentity();
            ft.setOrigin(from);
            tt.setIdentity();
            tt.setOrigin(to);
            btCollisionWorld::rayTestSingle(ft, tt, &object, used, world, bullet);
            ConvexRayResult mine = RayAgainstConvex(used, world, from, to);
            ++total;
            if (mine.kind == ConvexRayResult::Unsure) continue;
            ++decided;
            // Bullet's test of a turned box can report ground that is not there (seen 37 cm off
            // the box): where its hit point is off the shape, the closed form is the sound one.
            if (bullet.hasHit() && !Inside(c.cylinder, half, shapeWorld.inverse() * bullet.m_hitPointWorld, 0.05f)) {
                ++bulletOff;
                EXPECT_TRUE(c.turned) << "an upright shape gets no false hits from Bullet";
                continue;
            }
            ASSERT_EQ(mine.kind == ConvexRayResult::Hit, bullet.hasHit()) << "shape " << shapeNo << " ray " << k;
            if (!bullet.hasHit()) continue;
            ++hits;
            btVector3 at = shapeWorld.inverse() * from.lerp(to, mine.fraction);
            EXPECT_TRUE(Inside(c.cylinder, half, at, 1e-3f) && !Inside(c.cylinder, half, at, -1e-3f)) << "on the surface";
            EXPECT_LT(mine.normal.dot(dir), 0) << "facing the ray";
            EXPECT_EQ(mine.child, c.offsetChild ? 0 : -1);
        }
    }
    EXPECT_LT(bulletOff, total / 100);
    EXPECT_GT(decided, total * 6 / 10) << "most rays are answered in closed form";
    EXPECT_GT(hits, total / 5);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ConvexRayAgreement,
                         ::testing::Values(Case{"Box", false, false, false}, Case{"BoxTurned", false, false, true},
                                           Case{"BoxInCompound", false, true, true}, Case{"Cylinder", true, false, false},
                                           Case{"CylinderTurned", true, false, true}, Case{"CylinderInCompound", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConvexRay, OtherShapesAndCompoundsOfSeveralAreLeftToBullet) {
    btSphereShape sphere(1);
    btBoxShape a(btVector3(1, 1, 1)), b(btVector3(1, 1, 1));
    btCompoundShape two;
    two.addChildShape(btTransform::getIdentity(), &a);
    two.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(3, 0, 0)), &b);
    btTransform at = btTransform::getIdentity();
    for (const btCollisionShape* s : {static_cast<const btCollisionShape*>(&sphere), static_cast<const btCollisionShape*>(&two)})
        EXPECT_EQ(RayAgainstConvex(s, at, btVector3(0, 5, 0), btVector3(0, -5, 0)).kind, ConvexRayResult::Unsure);
    // A ray starting inside a box is Bullet's to answer too.
    EXPECT_EQ(RayAgainstConvex(&a, at, btVector3(0, 0, 0), btVector3(0, -5, 0)).kind, ConvexRayResult::Unsure);
}

}  // namespace

// Seen in a match: a missile's "anything ahead" ray passing 5 cm clear of a slightly turned
// block. Bullet's test reports a hit at a point a metre from the block's centre; the block is
// 0.6 m from centre to face.
TEST(ConvexRay, ARayClearOfATurnedBlockMissesIt) {
    btBoxShape block(btVector3(0.6f, 0.6f, 0.6f));
    btTransform at(btQuaternion(0.021805f, -0.170889f, -0.010336f, 0.984995f).normalized(), btVector3(4.911894f, 0.273431f, -0.283450f));
    btVector3 from(4.034389f, 0.557892f, -0.603812f), to(10.595812f, 0.557892f, -8.150185f);
    btCollisionObject object;
    object.setCollisionShape(&block);
    object.setWorldTransform(at);
    btCollisionWorld::ClosestRayResultCallback bullet(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to), &object,
                                    &block, at, bullet);
    if (bullet.hasHit()) {
        EXPECT_GT((at.inverse() * bullet.m_hitPointWorld).length(), 0.95f) << "Bullet's hit is off the block";
    }
    EXPECT_EQ(RayAgainstConvex(&block, at, from, to).kind, ConvexRayResult::Miss);
}
