/*
 * Answers sprite lookups from a process-wide registry and paints the resulting descriptions into
 * pixel buffers. Lookups and registrations share one mutex, and no lookup result is cached, so a
 * later registration affects the next Get. The painting half keeps no state between calls:
 * RasterizeSprite picks shapes by kind, expresses each as a signed distance in pixels, and Canvas2
 * blends them in call order, so rims and shadows must be filled before what lies on top.
 * Throughout the drawing code y grows upwards.
 */
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {

// mu guards the other three members; warned remembers the paths already logged.
struct Registry {
    std::mutex mu;
    std::map<std::string, SpriteLibrary::Resolver> prefixes;
    std::map<std::string, SpriteDesc> exact;
    std::set<std::string> warned;
};

// A function-local static is built on first use, so registering from another file's static
// initialiser works whatever the initialisation order.
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

uint32_t SpriteLibrary::Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps the hash of non-ASCII paths the same whether or not char is
    // signed.
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

Color SpriteLibrary::HueColor(uint32_t hash, float s, float v) {
    float h = float(hash % 360u) / 60.0f;
    int i = int(h) % 6;
    float f = h - std::floor(h);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

// Registering the same prefix again replaces its resolver.
void SpriteLibrary::Register(const std::string& prefix, Resolver r) {
    std::lock_guard<std::mutex> lock(Reg().mu);
    Reg().prefixes[prefix] = std::move(r);
}

void SpriteLibrary::Define(const std::string& path, SpriteDesc d) {
    std::lock_guard<std::mutex> lock(Reg().mu);
    // Overwrites whatever path the caller filled in, so the description always names the key it is
    // stored under.
    d.path = path;
    Reg().exact[path] = std::move(d);
}

SpriteDesc SpriteLibrary::Get(const std::string& path) {
    // The resolver is copied out and called after the lock is released: std::mutex is not
    // recursive, so a resolver that itself calls Get or Define would otherwise deadlock.
    Resolver r;
    std::string rest;
    {
        std::lock_guard<std::mutex> lock(Reg().mu);
        auto& reg = Reg();
        if (auto it = reg.exact.find(path); it != reg.exact.end()) return it->second;
        // Only a strictly longer match replaces the current one. With "ui/" and "ui/icons/"
        // registered, "ui/icons/gold" moves best from 3 to 9 and leaves rest = "gold". Starting at
        // 0 means an empty prefix is never chosen.
        size_t best = 0;
        for (auto& [prefix, fn] : reg.prefixes)
            if (prefix.size() > best && path.compare(0, prefix.size(), prefix) == 0) {
                best = prefix.size();
                r = fn;
                rest = path.substr(prefix.size());
            }
        // insert().second is true only the first time a path is added, which limits the log to one
        // line per path.
        if (!r && reg.warned.insert(path).second) Log::Warn("sprite: no generator for \"", path, "\", drawing a placeholder");
    }
    // The description is passed on as the resolver built it; its path field is not filled in here.
    if (r) return r(path, rest);
    SpriteDesc d;
    d.path = path;
    d.kind = SpriteKind::Placeholder;
    d.fill = Color(1, 0, 1, 1);
    d.accent = Color::black();
    d.placeholder = true;
    return d;
}

// ---- rasterising

namespace {
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Distance from a box centred on the origin with half sizes hw and hh. The box is shrunk by r,
// measured with square corners, then grown back by subtracting r, which rounds them. With hw = hh
// = 10 and r = 2, the point (13, 0) gives qx = 5, qy = -8 and a distance of 3.
float RoundedBoxDistance(float px, float py, float hw, float hh, float r) {
    float qx = std::fabs(px) - (hw - r), qy = std::fabs(py) - (hh - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Signed distance to a convex or star polygon by even-odd inside test and nearest edge.
float PolygonDistance(float px, float py, const std::vector<Vector2>& poly) {
    float d = 1e30f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is covered without
    // repeating the first point.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vector2 a = poly[j], b = poly[i];
        Vector2 e = b - a, w{px - a.x, py - a.y};
        // t is the nearest spot along the edge, clamped to its ends; the tiny lower bound avoids
        // dividing by zero when two points coincide.
        float t = Mathf::Clamp01(Vector2::Dot(w, e) / std::max(1e-9f, e.sqrMagnitude()));
        Vector2 q = w - e * t;
        d = std::min(d, q.magnitude());
        // Comparing both ends with the same strict test counts a shared vertex once and skips
        // horizontal edges, so b.y - a.y is never zero in the division.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
}

// Alternates outer and inner radius at steps of PI / points, beginning with a tip at angle rot.
// Five points give ten vertices 36 degrees apart, and rot = PI / 2 turns the first tip upwards.
std::vector<Vector2> StarPoints(float cx, float cy, float ro, float ri, int points, float rot) {
    std::vector<Vector2> p;
    for (int i = 0; i < points * 2; ++i) {
        float a = rot + float(i) * Mathf::PI / float(points);
        float r = i % 2 == 0 ? ro : ri;
        p.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return p;
}

struct Canvas2 {
    int w, h;
    std::vector<float> px;  // straight RGBA
    Canvas2(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * size_t(h_) * 4, 0.0f) {}
    // Paints colour c where the signed distance sdf(x, y) < 0, over what is there.
    template <class F>
    void Fill(Color c, F sdf) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Samples at the pixel's centre, not its corner.
                float d = sdf(float(x) + 0.5f, float(y) + 0.5f);
                // The edge is a ramp one pixel wide: d = -0.5 is full coverage, 0 is half, 0.5 is
                // none. This holds only if sdf returns pixels; dividing its result widens the
                // ramp.
                float cov = Mathf::Clamp01(0.5f - d) * c.a;
                if (cov <= 0) continue;
                float* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
                // Source-over blending on straight alpha. Dividing by the new alpha below undoes
                // the weighting, so a half-covered pixel on an empty canvas keeps the pure source
                // colour instead of darkening towards black.
                float a = cov + p[3] * (1 - cov);
                if (a <= 0) continue;
                for (int k = 0; k < 3; ++k) {
                    float src = k == 0 ? c.r : k == 1 ? c.g : c.b;
                    p[k] = (src * cov + p[k] * p[3] * (1 - cov)) / a;
                }
                p[3] = a;
            }
    }
};
}  // namespace

// Uses the w and h passed in, not the description's native size. Sizes below 1 are raised to 1, so
// the result always holds at least four bytes.
std::vector<uint8_t> RasterizeSprite(const SpriteDesc& d, int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    Canvas2 cv(w, h);
    float W = float(w), H = float(h), cx = W / 2, cy = H / 2, R = std::min(W, H) / 2;
    auto disc = [&](float r, float ox = 0, float oy = 0) {
        // Captures by value because r, ox and oy are parameters that are gone once disc returns.
        return [=](float x, float y) { return std::hypot(x - cx - ox, y - cy - oy) - r; };
    };
    switch (d.kind) {
        case SpriteKind::Solid:
            cv.Fill(d.fill, [](float, float) { return -1.0f; });
            break;
        case SpriteKind::RoundedRect: {
            // The shape gives up six pixels on each side to leave room for the shadow inside the
            // image.
            float margin = d.shadow ? 6.0f : 0.0f;
            // A radius that is too large is capped at half the shorter side: 64 by 32 with a
            // shadow allows 16 - 6 = 10.
            float r = std::min(d.cornerRadius, std::min(W, H) / 2 - margin);
            if (d.shadow)
                cv.Fill(Color(0, 0, 0, 0.18f), [&](float x, float y) {
                    // Adding 3 to y moves the shadow down three pixels, and dividing by 3
                    // stretches its edge ramp to three pixels for a soft look.
                    return RoundedBoxDistance(x - cx, y - cy + 3, W / 2 - margin + 2, H / 2 - margin + 2, r + 2) / 3.0f;
                });
            cv.Fill(d.fill, [&](float x, float y) { return RoundedBoxDistance(x - cx, y - cy, W / 2 - margin, H / 2 - margin, r); });
            break;
        }
        case SpriteKind::Circle:
            cv.Fill(d.fill, disc(R - 1));
            break;
        case SpriteKind::Coin:
            cv.Fill(d.accent, disc(R - 1));
            cv.Fill(d.fill, disc(R * 0.82f));
            // The absolute value turns a disc into a ring, here from 0.5 R to 0.6 R.
            cv.Fill(Darker(d.fill, 0.88f), [&](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - R * 0.55f) - R * 0.05f; });
            break;
        case SpriteKind::Diamond: {
            std::vector<Vector2> rh{{cx, cy - R + 2}, {cx + R * 0.8f, cy + R * 0.2f}, {cx + R * 0.45f, cy + R - 4}, {cx - R * 0.45f, cy + R - 4}, {cx - R * 0.8f, cy + R * 0.2f}};
            cv.Fill(d.fill, [&](float x, float y) { return PolygonDistance(x, y, rh); });
            std::vector<Vector2> hi{{cx - R * 0.35f, cy + R * 0.25f}, {cx - R * 0.1f, cy + R * 0.75f}, {cx - R * 0.4f, cy + R * 0.75f}, {cx - R * 0.62f, cy + R * 0.25f}};
            cv.Fill(d.accent, [&](float x, float y) { return PolygonDistance(x, y, hi); });
            break;
        }
        case SpriteKind::Star: {
            auto pts = StarPoints(cx, cy, R - 1, R * 0.45f, 5, Mathf::PI / 2);
            // Subtracting from the distance grows a shape and adding shrinks it, so the accent
            // shows as a rim about 2.5 pixels wide around the fill.
            cv.Fill(d.accent, [&](float x, float y) { return PolygonDistance(x, y, pts) - 1.5f; });
            cv.Fill(d.fill, [&](float x, float y) { return PolygonDistance(x, y, pts) + 1.0f; });
            break;
        }
        case SpriteKind::Crown: {
            std::vector<Vector2> cr{{cx - R * 0.85f, cy - R * 0.6f}, {cx + R * 0.85f, cy - R * 0.6f}, {cx + R * 0.95f, cy + R * 0.6f},
                                    {cx + R * 0.45f, cy + R * 0.05f}, {cx, cy + R * 0.8f}, {cx - R * 0.45f, cy + R * 0.05f}, {cx - R * 0.95f, cy + R * 0.6f}};
            cv.Fill(d.accent, [&](float x, float y) { return PolygonDistance(x, y, cr) - 1.5f; });
            cv.Fill(d.fill, [&](float x, float y) { return PolygonDistance(x, y, cr) + 1.0f; });
            break;
        }
        case SpriteKind::Arrow: {  // points up, with a darker rim
            std::vector<Vector2> ar{{cx, cy + R - 2},           {cx + R * 0.85f, cy + R * 0.02f}, {cx + R * 0.34f, cy + R * 0.02f},
                                    {cx + R * 0.34f, cy - R + 3}, {cx - R * 0.34f, cy - R + 3},   {cx - R * 0.34f, cy + R * 0.02f},
                                    {cx - R * 0.85f, cy + R * 0.02f}};
            cv.Fill(d.accent, [&](float x, float y) { return PolygonDistance(x, y, ar) - 1.5f; });
            cv.Fill(d.fill, [&](float x, float y) { return PolygonDistance(x, y, ar) + 1.5f; });
            break;
        }
        case SpriteKind::Badge: {
            std::vector<Vector2> shield{{cx - R * 0.8f, cy + R * 0.8f}, {cx + R * 0.8f, cy + R * 0.8f}, {cx + R * 0.8f, cy - R * 0.1f}, {cx, cy - R + 2}, {cx - R * 0.8f, cy - R * 0.1f}};
            cv.Fill(Darker(d.fill, 0.7f), [&](float x, float y) { return PolygonDistance(x, y, shield) - 2.0f; });
            cv.Fill(d.fill, [&](float x, float y) { return PolygonDistance(x, y, shield) + 2.0f; });
            auto pts = StarPoints(cx, cy + R * 0.1f, R * 0.38f, R * 0.17f, 5, Mathf::PI / 2);
            cv.Fill(d.accent, [&](float x, float y) { return PolygonDistance(x, y, pts); });
            break;
        }
        case SpriteKind::Icon:
            cv.Fill(d.fill, [&](float x, float y) { return RoundedBoxDistance(x - cx, y - cy, W / 2 - 2, H / 2 - 2, R * 0.35f); });
            cv.Fill(d.accent.WithAlpha(0.9f), disc(R * 0.3f));
            break;
        case SpriteKind::Cross:
            cv.Fill(d.fill, disc(R - 1));
            cv.Fill(d.accent, [&](float x, float y) {
                // Rotates the coordinates by 45 degrees (0.7071 is about 1 / sqrt 2), so each
                // diagonal bar becomes an upright box: max intersects its two extents and min
                // joins the bars.
                float u = (x - cx + y - cy) * 0.7071f, v = (x - cx - (y - cy)) * 0.7071f;
                float a = std::max(std::fabs(u) - R * 0.5f, std::fabs(v) - R * 0.09f);
                float b = std::max(std::fabs(v) - R * 0.5f, std::fabs(u) - R * 0.09f);
                return std::min(a, b);
            });
            break;
        case SpriteKind::Play: {
            cv.Fill(d.fill, disc(R - 1));
            std::vector<Vector2> tri{{cx - R * 0.25f, cy - R * 0.4f}, {cx + R * 0.45f, cy}, {cx - R * 0.25f, cy + R * 0.4f}};
            cv.Fill(d.accent, [&](float x, float y) { return PolygonDistance(x, y, tri); });
            break;
        }
        case SpriteKind::Placeholder:
            cv.Fill(d.fill, [](float, float) { return -1.0f; });
            cv.Fill(d.accent, [&](float x, float y) {
                // Four cells per side, each at least one pixel so that tiny images do not divide
                // by less than 1. In a 64 by 64 image, the pixel centre (20.5, 5.5) falls in
                // column 1, row 0; the sum is odd, so the fill colour stays.
                int cxs = int(x / std::max(1.0f, W / 4)), cys = int(y / std::max(1.0f, H / 4));
                return (cxs + cys) % 2 == 0 ? -1.0f : 1.0f;
            });
            break;
    }
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < out.size(); ++i) out[i] = uint8_t(std::lround(Mathf::Clamp01(cv.px[i]) * 255.0f));
    return out;
}

}  // namespace engine
