/*
 * Stores a rectangle as corner and size, and a box as centre and half size, and derives the
 * remaining corners on demand. They treat borders differently: Rect leaves out its right and top
 * edges, while Bounds takes in its faces. Sizes are expected not to be negative, since the tests
 * assume min <= max.
 */
#pragma once
// Axis-aligned rectangle (x, y is the lower-left corner) and 3D bounds.
#include "engine/math/Vector.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    Vector2 size() const { return {width, height}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    // Half-open, so neighbours never both claim a point: with rectangles at x 0 and 10, each 10
    // wide, x = 10 belongs to the second.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Strict comparisons: rectangles that just touch along an edge don't overlap.
    bool Overlaps(const Rect& o) const { return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax(); }
    static Rect MinMax(float x0, float y0, float x1, float y1) { return {x0, y0, x1 - x0, y1 - y0}; }
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

struct Bounds {
    // A default Bounds is a point at the origin, so growing it keeps the origin inside; start from
    // the first point to enclose a set of points.
    Vector3 center, extents;
    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(Vector3 p) const {
        Vector3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    void Encapsulate(Vector3 p) {
        // Both corners are taken before center changes, because min() and max() read it. A box
        // from -1 to 1 in x that takes in 5 gets centre 2 and extent 3.
        Vector3 a = Vector3::Min(min(), p), b = Vector3::Max(max(), p);
        center = (a + b) * 0.5f;
        extents = (b - a) * 0.5f;
    }
};

}  // namespace engine
