#pragma once
// Triangle meshes in model space, plus the procedural shapes the game builds its world from.
//
// Winding: triangles are clockwise seen from their front side (left-handed, like the rest of the
// engine); the GL device culls back faces. Every generator returns outward normals, uvs in 0..1
// and a shape centred on the origin unless said otherwise.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/GpuResource.h"

namespace engine {

class Mesh : public GpuResource {
public:
    // normals, uvs and colors are optional; when present they have one entry per position.
    // Colors multiply the material colour (white when absent).
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;  // three per triangle

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    Bounds GetBounds() const;
    void Clear();
    // Appends another mesh's triangles, each vertex moved by offset.
    void Append(const Mesh& other, Vector3 offset = Vector3::zero());
    // False when an index is out of range or an optional stream has the wrong length; devices
    // refuse to draw such a mesh (with a log line) instead of reading past the buffers.
    bool IsValid() const;
    // Recomputes smooth normals from the triangles.
    void RecalculateNormals();
    // Keeps the triangles keep(first index of the triangle) accepts, and only the vertices they
    // use (in their old order): faces no view can see, cut from a generated shape.
    void KeepTriangles(const std::function<bool(size_t)>& keep);

    // size on each axis.
    static Mesh Box(Vector3 size = Vector3::one());
    // Upright along y, from -height/2 to +height/2, with caps.
    static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // An annulus with height (a round track, a rim): inner and outer walls, top and bottom faces.
    static Mesh Ring(float innerRadius = 0.8f, float outerRadius = 1.0f, float height = 0.2f, int segments = 48);
    // A flat plane on y = 0 facing up, width along x, depth along z, split into cells (water ripples).
    static Mesh Plane(float width = 10.0f, float depth = 10.0f, int cellsX = 1, int cellsZ = 1);
    static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // A ramp: a box whose top slopes from full height at -z down to 0 at +z (a bridge end, a wedge prop).
    static Mesh Wedge(Vector3 size = Vector3::one());
    // A flat star standing in the xy plane, one point up, faces towards -z and +z and its sides
    // `thickness` deep along z.
    static Mesh Star(float outerRadius = 0.5f, float innerRadius = 0.22f, float thickness = 0.15f, int points = 5);
    // A quad on z = 0 facing -z (towards a camera at the origin's front), uvs over the whole face.
    static Mesh Quad(float width = 1.0f, float height = 1.0f);
};

}  // namespace engine
