/*
 * Checks rotations and matrices against known directions and by round trips, with tolerances
 * because the trigonometry and the inverse both round.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

using namespace engine;

TEST(Math, EulerRoundTripsAndRotatesLeftHanded) {
    Quaternion q = Quaternion::Euler(0, 90, 0);
    Vector3 v = q * Vector3::forward();
    EXPECT_NEAR(v.x, 1, 1e-5);  // turning right by 90 degrees about y points forward to +x
    EXPECT_NEAR(v.z, 0, 1e-5);
    // An x of 30 keeps clear of 90 degrees, where y and z turn about the same axis and could not
    // be told apart.
    Vector3 e = Quaternion::Euler(30, 45, 10).eulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
}

TEST(Math, LookRotationFacesTarget) {
    Vector3 dir = Vector3(1, 0, 1).normalized();
    // Both vectors have unit length, so matching x and z also forces y near 0.
    Vector3 f = Quaternion::LookRotation(dir) * Vector3::forward();
    EXPECT_NEAR(f.x, dir.x, 1e-5);
    EXPECT_NEAR(f.z, dir.z, 1e-5);
}

TEST(Math, TrsInverseRoundTrips) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    Vector3 p = m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({4, 5, 6}));
    EXPECT_NEAR(p.x, 4, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
    EXPECT_NEAR(p.z, 6, 1e-4);
}
