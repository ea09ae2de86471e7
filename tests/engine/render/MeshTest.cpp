/*
 * Checks the mesh builders and the operations that edit a Mesh, on its plain vertex and index
 * arrays, with no render device. One table of shapes feeds two parameterized tests; each builds
 * its own mesh from an entry and compares winding, normals, uvs and bounds with what the entry
 * states. The other tests stand alone and cover a ring's walls, validation, appending, copying and
 * triangle filtering.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

struct Shape {
    const char* name;
    // A factory instead of a finished mesh, so geometry is built when a test runs, not while the
    // table is registered.
    std::function<Mesh()> make;
    Vector3 size;  // expected bounds
    bool convex;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Shape.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class MeshShapes : public ::testing::TestWithParam<Shape> {};

// Culling depends on every triangle turning its front (clockwise side) the way its normals point.
TEST_P(MeshShapes, AreClosedUnderCullingWithOutwardUnitNormals) {
    Mesh m = GetParam().make();
    // These are assertions because the loops below index the streams without bounds checks.
    ASSERT_TRUE(m.IsValid());
    ASSERT_GT(m.TriangleCount(), 0u);
    ASSERT_EQ(m.normals.size(), m.VertexCount());
    ASSERT_EQ(m.uvs.size(), m.VertexCount());
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        // For the clockwise corners (0,0,0), (0,1,0), (1,1,0) seen from -z, this gives (0,1,0) x
        // (1,1,0) = (0,0,-1), which points back at the viewer.
        Vector3 face = Vector3::Cross(b - a, c - a);
        // Only the sign of the dot product matters, so the sum needs no normalizing. The strict
        // comparison also rejects a triangle with no area, whose cross product is zero.
        Vector3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        ASSERT_GT(Vector3::Dot(face, n), 0) << GetParam().name << " triangle " << t / 3;
    }
    for (const Vector3& n : m.normals) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    for (const Vector2& uv : m.uvs) {
        EXPECT_GE(uv.x, -1e-5f);
        EXPECT_LE(uv.x, 1 + 1e-5f);
        EXPECT_GE(uv.y, -1e-5f);
        EXPECT_LE(uv.y, 1 + 1e-5f);
    }
    Bounds b = m.GetBounds();
    EXPECT_NEAR(b.size().x, GetParam().size.x, 0.02f);
    EXPECT_NEAR(b.size().y, GetParam().size.y, 0.02f);
    EXPECT_NEAR(b.size().z, GetParam().size.z, 0.02f);
}

// Outward normals on a convex shape point away from its centre.
TEST_P(MeshShapes, NormalsPointAwayFromTheInsideOfConvexShapes) {
    std::string name = GetParam().name;
    if (!GetParam().convex) return;  // rings, planes and quads have no inside
    Mesh m = GetParam().make();
    Vector3 centre = m.GetBounds().center;
    for (size_t i = 0; i < m.VertexCount(); ++i)
        EXPECT_GE(Vector3::Dot(m.normals[i], m.positions[i] - centre), -1e-4f) << name << " vertex " << i;
}

// Expected sizes follow from the arguments: the ring's 8 is twice its outer radius of 4. The
// star's match five points at radius 0.5, with width 2 * 0.5 * sin 72° = 0.951 and height 0.5 +
// 0.5 * cos 36° = 0.9045. The names become test name suffixes, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(All, MeshShapes,
                         ::testing::Values(Shape{"box", [] { return Mesh::Box({2, 1, 3}); }, {2, 1, 3}, true},
                                           Shape{"cylinder", [] { return Mesh::Cylinder(0.5f, 2, 16); }, {1, 2, 1}, true},
                                           Shape{"ring", [] { return Mesh::Ring(3, 4, 0.5f, 32); }, {8, 0.5f, 8}, false},
                                           Shape{"plane", [] { return Mesh::Plane(10, 6, 4, 3); }, {10, 0, 6}, false},
                                           Shape{"sphere", [] { return Mesh::Sphere(1, 16, 8); }, {2, 2, 2}, true},
                                           Shape{"wedge", [] { return Mesh::Wedge({1, 2, 4}); }, {1, 2, 4}, true},
                                           Shape{"quad", [] { return Mesh::Quad(2, 1); }, {2, 1, 0}, false},
                                           Shape{"star", [] { return Mesh::Star(0.5f, 0.22f, 0.2f); }, {0.951f, 0.9045f, 0.2f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mesh, RingNormalsFaceOutOnTheOuterWallAndInOnTheInner) {
    Mesh m = Mesh::Ring(3, 4, 0.5f, 32);
    int outer = 0, inner = 0;
    for (size_t i = 0; i < m.VertexCount(); ++i) {
        Vector3 p = m.positions[i], n = m.normals[i];
        // Vertices of the flat top and bottom have vertical normals and say nothing about the
        // walls.
        if (std::fabs(n.y) > 0.5f) continue;
        float r = Vector2(p.x, p.z).magnitude();
        float radial = Vector3::Dot(n, Vector3(p.x, 0, p.z).normalized());
        // Halfway between the radii 3 and 4, so it separates the two walls.
        if (r > 3.5f) {
            EXPECT_GT(radial, 0.99f);
            ++outer;
        } else {
            EXPECT_LT(radial, -0.99f);
            ++inner;
        }
    }
    // Without these counts the test would pass on a ring that has no wall vertices.
    EXPECT_GT(outer, 0);
    EXPECT_GT(inner, 0);
}

TEST(Mesh, ValidityCatchesBadIndicesAndStreams) {
    Mesh m = Mesh::Quad();
    EXPECT_TRUE(m.IsValid());
    // Each copy breaks one rule: an index past the last vertex, an index count that is not a
    // multiple of three, and a uv stream shorter than the positions.
    Mesh badIndex = m;
    badIndex.indices.back() = 99;
    EXPECT_FALSE(badIndex.IsValid());
    Mesh partial = m;
    partial.indices.pop_back();
    EXPECT_FALSE(partial.IsValid());
    Mesh shortUv = m;
    shortUv.uvs.pop_back();
    EXPECT_FALSE(shortUv.IsValid());
}

TEST(Mesh, AppendOffsetsIndicesAndFillsMissingStreams) {
    Mesh a = Mesh::Quad();
    Mesh b;
    // Only positions and indices are set, so Append has to supply the normals and uvs that the
    // quad already has, or the result would be invalid.
    b.positions = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    b.indices = {0, 1, 2};
    a.Append(b, {5, 0, 0});
    EXPECT_TRUE(a.IsValid());
    // The quad's 4 vertices come first, so the added index 2 becomes 4 + 2 = 6, and the last
    // position is (1,1,0) + (5,0,0).
    EXPECT_EQ(a.VertexCount(), 7u);
    EXPECT_EQ(a.indices.back(), 6u);
    EXPECT_EQ(a.positions.back(), Vector3(6, 1, 0));
}

TEST(Mesh, CopiesAreSeparateGpuResourcesAndChangesBumpTheVersion) {
    Mesh a = Mesh::Box();
    Mesh b = a;
    EXPECT_NE(a.ResourceId(), b.ResourceId());
    uint64_t v = a.Version();
    a.MarkChanged();
    EXPECT_GT(a.Version(), v);
}

}  // namespace

TEST(Mesh, KeepTrianglesDropsTheOthersAndTheVerticesOnlyTheyUsed) {
    Mesh m = Mesh::Box();
    m.colors.assign(m.positions.size(), Color::red());
    m.uvs.clear();  // an optional stream left out stays out
    // Read before filtering, because KeepTriangles must raise the version without a call to
    // MarkChanged.
    uint64_t before = m.Version();
    // Keep the top face only (its normal points up).
    m.KeepTriangles([&m](size_t t) { return m.normals[m.indices[t]].y > 0.5f; });
    EXPECT_TRUE(m.IsValid());
    // The top face is two triangles sharing four corners, at half the default box's height of 1.
    EXPECT_EQ(m.TriangleCount(), 2u);
    EXPECT_EQ(m.VertexCount(), 4u);
    EXPECT_EQ(m.colors.size(), 4u);
    EXPECT_TRUE(m.uvs.empty());
    for (const Vector3& p : m.positions) EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_GT(m.Version(), before);
    // Rejecting every triangle is allowed and leaves an empty mesh.
    m.KeepTriangles([](size_t) { return false; });
    EXPECT_EQ(m.VertexCount(), 0u);
    EXPECT_TRUE(m.indices.empty());
}
