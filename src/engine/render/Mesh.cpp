/*
 * Builds the procedural shapes and edits triangle meshes. Generators add vertices through
 * AddVertex, then form triangles as flat fans (AddPolygon) or smooth grids (StitchGrid). Both end
 * in AddTriangle, which reads the vertex normals to settle the winding, so normals must be in
 * place before a triangle is added. The editing methods rewrite the streams in place and finish
 * with MarkChanged, so devices upload the mesh again.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Adds a triangle facing the side its vertex normals point to: the generators then need not
// track winding by hand, and degenerate triangles (at sphere poles) are dropped.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    Vector3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
    Vector3 face = Vector3::Cross(pb - pa, pc - pa);
    // The limit is absolute, not relative to the mesh: a right triangle with legs of 0.001 has a
    // cross product of length 1e-6, squared 1e-12, and stays.
    if (face.sqrMagnitude() < 1e-14f) return;
    Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
    // Swapping two corners reverses the winding. With corners (0,0,0), (1,0,0), (0,0,1) and
    // normals up, the cross product is (0,-1,0), the dot is -3, and the triangle is stored as a,
    // c, b.
    if (Vector3::Dot(face, n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return uint32_t(m.positions.size() - 1);
}

// A flat convex polygon with its own vertices; uvs given per corner.
void AddPolygon(Mesh& m, const std::vector<Vector3>& pts, const std::vector<Vector2>& uv, Vector3 normal) {
    uint32_t base = uint32_t(m.positions.size());
    for (size_t i = 0; i < pts.size(); ++i) AddVertex(m, pts[i], normal, uv[i]);
    // A fan from the first corner: four points give (0,1,2) and (0,2,3), fewer than three give
    // nothing. The fan covers the outline only if the first point sees all of it.
    for (uint32_t i = 1; i + 1 < pts.size(); ++i) AddTriangle(m, base, base + i, base + i + 1);
}

// A face of a box: centre, outward normal, in-plane axes with their half lengths.
void AddFace(Mesh& m, Vector3 c, Vector3 n, Vector3 u, float hu, Vector3 r, float hr) {
    // The corners go round the face in order, as the fan needs; texture x grows along r and
    // texture y along u.
    AddPolygon(m, {c - r * hr - u * hu, c - r * hr + u * hu, c + r * hr + u * hu, c + r * hr - u * hu},
               {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, n);
}

// Quads between two rows of a smooth strip grid laid out row by row.
void StitchGrid(Mesh& m, uint32_t base, int cols, int rows) {
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // Counts are in cells, so a row holds cols + 1 vertices. With base 0 and cols 3, cell
            // i = 2, j = 1 has a = 6, b = 7, c = 10, d = 11.
            uint32_t a = base + j * (cols + 1) + i, b = a + 1, c = a + cols + 1, d = c + 1;
            AddTriangle(m, a, b, d);
            AddTriangle(m, a, d, c);
        }
}

}  // namespace

Bounds Mesh::GetBounds() const {
    if (positions.empty()) return {};
    // Starts from a real vertex, not zero, so a mesh away from the origin does not get bounds
    // stretched to include it.
    Vector3 lo = positions[0], hi = positions[0];
    for (const Vector3& p : positions) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    MarkChanged();
}

void Mesh::Append(const Mesh& o, Vector3 offset) {
    // Both counts are taken before positions grow: base shifts the appended indices, before is the
    // length this mesh's own streams are padded to.
    uint32_t base = uint32_t(positions.size());
    size_t before = positions.size();
    for (const Vector3& p : o.positions) positions.push_back(p + offset);
    auto fill = [&](auto& mine, const auto& theirs, auto def) {
        // A stream neither mesh has stays absent. Otherwise the side without it gets the default:
        // 4 vertices without colours plus 3 with them become 4 white entries followed by the 3
        // copied ones.
        if (mine.empty() && theirs.empty()) return;
        mine.resize(before, def);
        // A stream whose length does not match the other mesh's positions is replaced by defaults,
        // which keeps the result one entry per vertex.
        if (theirs.size() == o.positions.size()) mine.insert(mine.end(), theirs.begin(), theirs.end());
        else mine.resize(positions.size(), def);
    };
    fill(normals, o.normals, Vector3::up());
    fill(uvs, o.uvs, Vector2::zero());
    fill(colors, o.colors, Color::white());
    for (uint32_t i : o.indices) indices.push_back(i + base);
    MarkChanged();
}

bool Mesh::IsValid() const {
    size_t n = positions.size();
    if (indices.size() % 3 != 0) return false;
    if (!normals.empty() && normals.size() != n) return false;
    if (!uvs.empty() && uvs.size() != n) return false;
    if (!colors.empty() && colors.size() != n) return false;
    // An empty mesh passes, since there is no index to fail.
    return std::all_of(indices.begin(), indices.end(), [n](uint32_t i) { return i < n; });
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3::zero());
    // Vertices are not merged by position, so corners duplicated for a hard edge or a texture seam
    // keep separate normals.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // large triangles weigh more in the shared normal.
        Vector3 f = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += f;
        normals[b] += f;
        normals[c] += f;
    }
    // Vertices that no triangle uses, or whose face normals cancel out, have no direction to
    // normalise and get up.
    for (Vector3& nrm : normals) nrm = nrm.sqrMagnitude() > 0 ? nrm.normalized() : Vector3::up();
    MarkChanged();
}

void Mesh::KeepTriangles(const std::function<bool(size_t)>& keep) {
    std::vector<uint32_t> kept;
    // The callback runs for every triangle before anything is changed, so it may read the mesh's
    // indices and positions.
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        if (keep(t)) kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
    // Here -1 means unused and 0 marks a used vertex; the next loop replaces the marks with new
    // indices. If triangles use vertices 1, 2 and 4 of five, remap ends as -1, 0, 1, -1, 2.
    std::vector<int64_t> remap(positions.size(), -1);
    for (uint32_t i : kept)
        if (i < positions.size()) remap[i] = 0;
    size_t next = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (remap[i] < 0) continue;
        remap[i] = int64_t(next);
        // Compacting in place works because next never passes i, so no entry is overwritten before
        // it has been read.
        auto move = [&](auto& stream) {
            if (stream.size() == positions.size()) stream[next] = stream[i];
        };
        move(normals);
        move(uvs);
        move(colors);
        positions[next] = positions[i];
        ++next;
    }
    // The streams must shrink while positions still has its old length, because that length tells
    // which streams are per vertex.
    auto shrink = [&](auto& stream) {
        if (stream.size() == positions.size()) stream.resize(next);
    };
    shrink(normals);
    shrink(uvs);
    shrink(colors);
    positions.resize(next);
    indices.clear();
    // An index that was already out of range is kept as it is, so IsValid still rejects the mesh.
    for (uint32_t i : kept) indices.push_back(i < remap.size() ? uint32_t(remap[i]) : i);
    MarkChanged();
}

Mesh Mesh::Box(Vector3 s) {
    Mesh m;
    Vector3 h = s * 0.5f;
    const Vector3 X = Vector3::right(), Y = Vector3::up(), Z = Vector3::forward();
    // Each face has its own four vertices, 24 in all, so normals stay flat and the edges look
    // sharp.
    AddFace(m, Z * -h.z, -Z, Y, h.y, X, h.x);   // front
    AddFace(m, Z * h.z, Z, Y, h.y, -X, h.x);    // back
    AddFace(m, X * h.x, X, Y, h.y, Z, h.z);     // right
    AddFace(m, X * -h.x, -X, Y, h.y, -Z, h.z);  // left
    AddFace(m, Y * h.y, Y, Z, h.z, X, h.x);     // top
    AddFace(m, Y * -h.y, -Y, -Z, h.z, X, h.x);  // bottom
    return m;
}

Mesh Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    float hy = height * 0.5f;
    uint32_t base = uint32_t(m.positions.size());
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= segments; ++i) {
            float a = 2 * Mathf::PI * float(i) / float(segments);
            Vector3 n(std::cos(a), 0, std::sin(a));
            AddVertex(m, n * radius + Vector3(0, j ? hy : -hy, 0), n, {float(i) / float(segments), float(j)});
        }
    StitchGrid(m, base, segments, 1);
    // The caps need their own rim vertices because their normals point along y, not outwards. Each
    // is a fan from a rim point with no centre vertex: 24 segments give 22 triangles.
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? hy : -hy;
        Vector3 n = cap ? Vector3::up() : Vector3::down();
        std::vector<Vector3> pts;
        std::vector<Vector2> uv;
        for (int i = 0; i < segments; ++i) {
            float a = 2 * Mathf::PI * float(i) / float(segments);
            pts.push_back({std::cos(a) * radius, y, std::sin(a) * radius});
            uv.push_back({std::cos(a) * 0.5f + 0.5f, std::sin(a) * 0.5f + 0.5f});
        }
        AddPolygon(m, pts, uv, n);
    }
    return m;
}

Mesh Mesh::Ring(float ri, float ro, float height, int segments) {
    segments = std::max(segments, 3);
    // The radii may come in either order; the walls and the uv scale below rely on ro being the
    // larger.
    if (ri > ro) std::swap(ri, ro);
    Mesh m;
    float hy = height * 0.5f;
    auto dir = [&](int i) {
        float a = 2 * Mathf::PI * float(i) / float(segments);
        return Vector3(std::cos(a), 0, std::sin(a));
    };
    // Walls: outer faces out, inner faces towards the centre.
    for (int wall = 0; wall < 2; ++wall) {
        float r = wall ? ri : ro;
        uint32_t base = uint32_t(m.positions.size());
        for (int j = 0; j <= 1; ++j)
            for (int i = 0; i <= segments; ++i) {
                Vector3 d = dir(i);
                // Negating the normal is all that turns the inner wall round, as AddTriangle winds
                // the triangles to match it.
                AddVertex(m, d * r + Vector3(0, j ? hy : -hy, 0), wall ? -d : d, {float(i) / float(segments), float(j)});
            }
        StitchGrid(m, base, segments, 1);
    }
    // Top and bottom: the annulus, uvs mapped flat over the outer circle.
    for (int face = 0; face < 2; ++face) {
        float y = face ? hy : -hy;
        Vector3 n = face ? Vector3::up() : Vector3::down();
        uint32_t base = uint32_t(m.positions.size());
        for (int j = 0; j <= 1; ++j)
            for (int i = 0; i <= segments; ++i) {
                // With an inner radius of 0 the inner row collapses to one point; AddTriangle
                // drops the empty triangles and a full disc remains.
                Vector3 p = dir(i) * (j ? ro : ri) + Vector3(0, y, 0);
                // Dividing by the outer diameter maps the face into 0..1: with ro = 1, x = -1
                // gives 0 and x = 0.8 gives 0.9.
                AddVertex(m, p, n, {p.x / (2 * ro) + 0.5f, p.z / (2 * ro) + 0.5f});
            }
        StitchGrid(m, base, segments, 1);
    }
    return m;
}

Mesh Mesh::Plane(float width, float depth, int cx, int cz) {
    cx = std::max(cx, 1);
    cz = std::max(cz, 1);
    Mesh m;
    // Neighbouring cells share vertices: 2 by 1 cells make 6 vertices and 4 triangles. A width of
    // 10 with cx = 2 puts the columns at x = -5, 0 and 5.
    for (int j = 0; j <= cz; ++j)
        for (int i = 0; i <= cx; ++i) {
            float u = float(i) / float(cx), v = float(j) / float(cz);
            AddVertex(m, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::up(), {u, v});
        }
    StitchGrid(m, 0, cx, cz);
    return m;
}

Mesh Mesh::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh m;
    for (int j = 0; j <= rings; ++j) {
        // Latitude runs from -90 to +90 degrees, bottom to top; with 16 rings, row 8 is the
        // equator. A pole is a full row of vertices at practically one point, each keeping its own
        // u.
        float lat = Mathf::PI * (float(j) / float(rings) - 0.5f);
        for (int i = 0; i <= segments; ++i) {
            float lon = 2 * Mathf::PI * float(i) / float(segments);
            Vector3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
            AddVertex(m, n * radius, n, {float(i) / float(segments), float(j) / float(rings)});
        }
    }
    StitchGrid(m, 0, segments, rings);
    return m;
}

Mesh Mesh::Wedge(Vector3 s) {
    Mesh m;
    Vector3 h = s * 0.5f;
    Vector3 bl(-h.x, -h.y, -h.z), br(h.x, -h.y, -h.z), fl(-h.x, -h.y, h.z), fr(h.x, -h.y, h.z);
    // Only the -z end has top corners, since the height reaches 0 at +z.
    Vector3 tl(-h.x, h.y, -h.z), tr(h.x, h.y, -h.z);
    const std::vector<Vector2> quadUv{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    AddPolygon(m, {bl, tl, tr, br}, quadUv, Vector3::back());
    AddPolygon(m, {bl, br, fr, fl}, quadUv, Vector3::down());
    // The slope falls s.y over a run of s.z, so (0, s.z, s.y) is perpendicular to it. For height 3
    // and depth 4 the normal is (0, 0.8, 0.6).
    AddPolygon(m, {fl, fr, tr, tl}, quadUv, Vector3(0, s.z, s.y).normalized());
    AddPolygon(m, {bl, fl, tl}, {{0, 0}, {1, 0}, {0, 1}}, Vector3::left());
    AddPolygon(m, {br, tr, fr}, {{1, 0}, {1, 1}, {0, 0}}, Vector3::right());
    return m;
}

Mesh Mesh::Star(float outerRadius, float innerRadius, float thickness, int points) {
    Mesh m;
    points = std::max(points, 3);
    float hz = thickness * 0.5f;
    std::vector<Vector2> rim;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at 90 degrees so the first tip points up, then alternates tip and notch. Five
        // points make 10 rim entries, 36 degrees apart.
        float a = Mathf::PI / 2 + float(i) * Mathf::PI / float(points);
        float r = i % 2 == 0 ? outerRadius : innerRadius;
        rim.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    auto uvOf = [&](Vector2 p) { return Vector2(p.x / (2 * outerRadius) + 0.5f, p.y / (2 * outerRadius) + 0.5f); };
    for (float z : {-hz, hz}) {
        // A fan from the centre, which sees the whole of the rim.
        std::vector<Vector3> pts{{0, 0, z}};
        std::vector<Vector2> uv{{0.5f, 0.5f}};
        // Running one past the end repeats the first rim point and closes the fan; without it the
        // last of the 10 triangles would be missing.
        for (size_t i = 0; i <= rim.size(); ++i) {
            Vector2 p = rim[i % rim.size()];
            pts.push_back({p.x, p.y, z});
            uv.push_back(uvOf(p));
        }
        AddPolygon(m, pts, uv, z < 0 ? Vector3::back() : Vector3::forward());
    }
    for (size_t i = 0; i < rim.size(); ++i) {
        Vector2 a = rim[i], b = rim[(i + 1) % rim.size()];
        Vector2 mid = (a + b) * 0.5f, edge = b - a;
        Vector3 n = Vector3(edge.y, -edge.x, 0).normalized();
        // The star is centred on the origin, so the edge's midpoint serves as the outward
        // direction; a normal pointing against it is flipped.
        if (Vector2::Dot({n.x, n.y}, mid) < 0) n = n * -1.0f;
        AddPolygon(m, {{a.x, a.y, -hz}, {a.x, a.y, hz}, {b.x, b.y, hz}, {b.x, b.y, -hz}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, n);
    }
    return m;
}

Mesh Mesh::Quad(float width, float height) {
    Mesh m;
    // Only one face is made, so with back faces culled the quad shows from the -z side alone.
    AddFace(m, Vector3::zero(), Vector3::back(), Vector3::up(), height * 0.5f, Vector3::right(), width * 0.5f);
    return m;
}

}  // namespace engine
