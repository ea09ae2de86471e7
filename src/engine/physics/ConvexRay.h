#pragma once
// A closed-form ray test against the plain shapes most colliders are (a box, an upright
// cylinder, alone or as the one child of a compound), for the queries' fast path.
//
// Bullet tests a ray against a convex shape by conservative advancement against the shape with
// its rounded margin, and counts a ray that comes within about a centimetre as a hit. The answer
// here is only given where it cannot differ from Bullet's: a ray that stays well clear of the
// shape misses, a ray that starts well outside and passes well inside hits. A ray that starts
// inside, or grazes an edge or face within the band, is left Unsure for Bullet's own test, so a
// query finds exactly the colliders it found before; only the reported distance is exact instead
// of Bullet's approximation.
#include <btBulletDynamicsCommon.h>

namespace engine {

struct ConvexRayResult {
    enum Kind { Miss, Hit, Unsure } kind = Unsure;
    float fraction = 1;        // along from..to, for a Hit
    btVector3 normal{0, 0, 0};  // world space, for a Hit
    int child = -1;            // the compound child hit, or -1 for the shape itself
};

ConvexRayResult RayAgainstConvex(const btCollisionShape* shape, const btTransform& world, const btVector3& from, const btVector3& to);

}  // namespace engine
