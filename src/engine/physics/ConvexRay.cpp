#include "engine/physics/ConvexRay.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Wider than Bullet's rounded margin (0.04) plus its hit tolerance (about 0.01).
constexpr btScalar kBand = 0.05f;
constexpr btScalar kTiny = 1e-12f;

struct Entry {
    btScalar t = 0;
    btVector3 normal{0, 0, 0};  // local; zero when the segment starts inside
};

// Narrows [lo, hi] to where p + t d lies within -h..h along one axis; false when nothing is left.
// side: the face entered (-1 or 1) when the entry moved later, else 0.
bool Slab(btScalar p, btScalar d, btScalar h, btScalar& lo, btScalar& hi, btScalar& side) {
    side = 0;
    if (std::fabs(d) < kTiny) return std::fabs(p) <= h;
    btScalar t1 = (-h - p) / d, t2 = (h - p) / d, face = -1;
    if (t1 > t2) {
        std::swap(t1, t2);
        face = 1;
    }
    if (t1 > lo) {
        lo = t1;
        side = face;
    }
    if (t2 < hi) hi = t2;
    return lo <= hi;
}

// Where the segment p + t d (t in 0..1) enters a box of half extents h, if it meets it.
bool EnterBox(const btVector3& p, const btVector3& d, const btVector3& h, Entry& e) {
    btScalar lo = 0, hi = 1, side = 0;
    e.normal.setZero();
    for (int i = 0; i < 3; ++i) {
        if (!Slab(p[i], d[i], h[i], lo, hi, side)) return false;
        if (side != 0) {
            e.normal.setZero();
            e.normal[i] = side;
        }
    }
    e.t = lo;
    return true;
}

// The same for a cylinder of radius r and half height hy around the local axis `up`.
bool EnterCylinder(const btVector3& p, const btVector3& d, int up, btScalar r, btScalar hy, Entry& e) {
    const int a0 = (up + 1) % 3, a1 = (up + 2) % 3;
    btScalar lo = 0, hi = 1, side = 0;
    e.normal.setZero();
    if (!Slab(p[up], d[up], hy, lo, hi, side)) return false;
    if (side != 0) e.normal[up] = side;
    btScalar a = d[a0] * d[a0] + d[a1] * d[a1];
    btScalar b = p[a0] * d[a0] + p[a1] * d[a1];
    btScalar c = p[a0] * p[a0] + p[a1] * p[a1] - r * r;
    if (a < kTiny) {
        if (c > 0) return false;
    } else {
        btScalar disc = b * b - a * c;
        if (disc < 0) return false;
        btScalar sq = std::sqrt(disc);
        btScalar t1 = (-b - sq) / a, t2 = (-b + sq) / a;
        if (t1 > lo) {
            lo = t1;
            e.normal.setZero();
            e.normal[a0] = p[a0] + d[a0] * t1;
            e.normal[a1] = p[a1] + d[a1] * t1;
            if (e.normal.length2() > kTiny) e.normal.normalize();
        }
        hi = std::min(hi, t2);
        if (lo > hi) return false;
    }
    e.t = lo;
    return true;
}

// One plain convex shape in its own frame: grow widens (or, negative, narrows) it on every side.
struct Plain {
    bool box = false;
    btVector3 half{0, 0, 0};
    int up = 1;

    bool Enter(const btVector3& p, const btVector3& d, btScalar grow, Entry& e) const {
        btVector3 h = half + btVector3(grow, grow, grow);
        if (box) return EnterBox(p, d, h, e);
        return EnterCylinder(p, d, up, h[(up + 1) % 3], h[up], e);
    }
    bool Contains(const btVector3& p, btScalar grow) const {
        btVector3 h = half + btVector3(grow, grow, grow);
        if (box) return std::fabs(p.x()) <= h.x() && std::fabs(p.y()) <= h.y() && std::fabs(p.z()) <= h.z();
        const int a0 = (up + 1) % 3, a1 = (up + 2) % 3;
        btScalar r = h[a0];
        return std::fabs(p[up]) <= h[up] && p[a0] * p[a0] + p[a1] * p[a1] <= r * r;
    }
};

bool AsPlain(const btCollisionShape* s, Plain& out) {
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            out.box = true;
            out.half = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
            return true;
        case CYLINDER_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCylinderShape*>(s);
            out.box = false;
            out.up = c->getUpAxis();
            out.half = c->getHalfExtentsWithMargin();
            // Round only when both cross axes agree (a plain cylinder, not an elliptic one).
            return std::fabs(out.half[(out.up + 1) % 3] - out.half[(out.up + 2) % 3]) < 1e-6f;
        }
        default:
            return false;
    }
}

}  // namespace

ConvexRayResult RayAgainstConvex(const btCollisionShape* shape, const btTransform& world, const btVector3& from, const btVector3& to) {
    ConvexRayResult out;
    if (!shape) return out;
    btTransform frame = world;
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        if (compound->getNumChildShapes() != 1) return out;
        frame = world * compound->getChildTransform(0);
        shape = compound->getChildShape(0);
        out.child = 0;
    }
    Plain plain;
    if (!AsPlain(shape, plain)) return out;
    btTransform inv = frame.inverse();
    btVector3 p = inv * from;
    btVector3 d = inv * to - p;
    Entry e;
    if (!plain.Enter(p, d, kBand, e)) {
        out.kind = ConvexRayResult::Miss;
        return out;
    }
    // Starting inside or next to the shape, or passing only through its band: Bullet decides.
    if (plain.Contains(p, kBand)) return out;
    btVector3 deep = plain.half - btVector3(kBand, kBand, kBand);
    if (deep.x() <= 0 || deep.y() <= 0 || deep.z() <= 0) return out;
    if (!plain.Enter(p, d, -kBand, e)) return out;
    if (!plain.Enter(p, d, 0, e) || e.normal.length2() < 0.5f) return out;
    out.kind = ConvexRayResult::Hit;
    out.fraction = float(e.t);
    out.normal = frame.getBasis() * e.normal;
    return out;
}

}  // namespace engine
