/*
 * Builds the quads for a sprite or plain rectangle and reports its sizes to layout.
 * PopulateDrawItems tries nine-slicing first, then fits the rect to the sprite's aspect, and last
 * draws it whole or cut by the fill amount. Positions and texture coordinates are cut by the same
 * fractions, so a partial fill uncovers the sprite and does not squash it.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <sstream>

#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"

namespace engine {

namespace {
using Quad = std::array<Vector2, 4>;

// Corner order is bottom left, top left, top right, bottom right, for positions and texture
// coordinates alike, so the two stay matched.
Quad RectCorners(float x0, float y0, float x1, float y1) { return {Vector2(x0, y0), Vector2(x0, y1), Vector2(x1, y1), Vector2(x1, y0)}; }

// A point on the square [-1,1]² boundary in direction angle (radians).
Vector2 SquarePoint(float a) {
    // Dividing by the larger part pushes the direction out to the square's edge: 45 degrees gives
    // (1, 1), 0 degrees gives (1, 0). Sine and cosine are never both zero, so m is positive.
    float c = std::cos(a), s = std::sin(a);
    float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

std::string HexOf(Color c) {
    char buf[16];
    // Clamps before scaling, so each channel fits two hex digits; 0.5 becomes 127.5, rounds to 128
    // and prints as 80.
    auto b = [](float v) { return int(std::lround(Mathf::Clamp01(v) * 255)); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}
}  // namespace

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || sprite.empty()) return;
    SpriteDesc d = SpriteLibrary::Get(sprite);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, float(d.width));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, float(d.height));
}

// Uses sprite, not the override, so a temporary swap leaves the layout alone.
float Image::preferredWidth() const { return sprite.empty() ? 0 : float(SpriteLibrary::Get(sprite).width); }
float Image::preferredHeight() const { return sprite.empty() ? 0 : float(SpriteLibrary::Get(sprite).height); }

void Image::PopulateDrawItems(UIDrawContext& ctx) const {
    const std::string& spr = activeSprite();
    auto* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color c = drawColor();
    const Quad fullUv = RectCorners(0, 0, 1, 1);

    if (type == Type::Sliced && !spr.empty()) {
        SpriteDesc d = SpriteLibrary::Get(spr);
        if (d.hasBorder()) {
            float l = d.border[0], b = d.border[1], rr = d.border[2], t = d.border[3];
            // Borders shrink together when the rect is smaller than they are.
            float sx = l + rr > r.width && l + rr > 0 ? r.width / (l + rr) : 1;
            // Bottom and top borders of 20 each in a rect 30 high scale by 30 / 40 = 0.75 to 15
            // each; the middle row then has no height and is skipped below.
            float sy = b + t > r.height && b + t > 0 ? r.height / (b + t) : 1;
            float xs[4] = {r.xMin(), r.xMin() + l * sx, r.xMax() - rr * sx, r.xMax()};
            float ys[4] = {r.yMin(), r.yMin() + b * sy, r.yMax() - t * sy, r.yMax()};
            // Texture cuts use the unscaled borders: a border of 16 on a sprite 64 wide cuts at
            // 0.25 from its side.
            float us[4] = {0, l / float(d.width), 1 - rr / float(d.width), 1};
            float vs[4] = {0, b / float(d.height), 1 - t / float(d.height), 1};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    if (i == 1 && j == 1 && !fillCenter) continue;
                    if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                    ctx.AddQuad(this, RectCorners(xs[i], ys[j], xs[i + 1], ys[j + 1]), RectCorners(us[i], vs[j], us[i + 1], vs[j + 1]), c, spr);
                }
            // A bordered sprite ends here, so preserveAspect has no effect on it; one without
            // borders goes on as a plain quad.
            return;
        }
    }

    if (preserveAspect && !spr.empty()) {
        SpriteDesc d = SpriteLibrary::Get(spr);
        float aspect = d.height > 0 ? float(d.width) / float(d.height) : 1;
        // A 200 by 100 sprite in a 300 by 100 rect has aspect 2 against 3, so the width becomes
        // 200 and a pivot of 0.5 moves the left edge by half the spare 100.
        if (r.height > 0 && r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * rt->pivot().x;
            r.width = w;
        } else if (aspect > 0) {
            float h = r.width / aspect;
            r.y += (r.height - h) * rt->pivot().y;
            r.height = h;
        }
    }

    if (type != Type::Filled || fillAmount_ >= 1) {
        ctx.AddQuad(this, RectCorners(r.xMin(), r.yMin(), r.xMax(), r.yMax()), fullUv, c, spr);
        return;
    }
    float f = fillAmount_;
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
        float x0 = 0, x1 = f;
        // Filling from the far side with 0.25 covers 0.75 to 1.
        if (fillOrigin == 1) { x0 = 1 - f; x1 = 1; }
        ctx.AddQuad(this, RectCorners(r.x + r.width * x0, r.yMin(), r.x + r.width * x1, r.yMax()), RectCorners(x0, 0, x1, 1), c, spr);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        float y0 = 0, y1 = f;
        if (fillOrigin == 1) { y0 = 1 - f; y1 = 1; }
        ctx.AddQuad(this, RectCorners(r.xMin(), r.y + r.height * y0, r.xMax(), r.y + r.height * y1), RectCorners(0, y0, 1, y1), c, spr);
        return;
    }
    // Radial: a fan of triangles from the centre, through the corners the sweep passes.
    const float startAngles[4] = {-Mathf::PI / 2, 0, Mathf::PI / 2, Mathf::PI};
    // The mask keeps the index within the table, so 5 wraps to 1.
    float a0 = startAngles[fillOrigin & 3];
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = f * 2 * Mathf::PI;
    std::vector<float> angles{a0};
    for (int k = 0; k < 4; ++k) {
        float corner = Mathf::PI / 4 + float(k) * Mathf::PI / 2;
        // distance from a0 to the corner along the sweep direction, in (0, 2π)
        float d = std::fmod((corner - a0) * dir + 4 * Mathf::PI, 2 * Mathf::PI);
        // Skips corners that fall on the start or end of the sweep, which would add triangles with
        // no area.
        if (d > 1e-6f && d < sweep - 1e-6f) angles.push_back(a0 + dir * d);
    }
    // Corners were found in counter-clockwise order, so they are sorted along the sweep; the start
    // angle stays first. Half a clockwise fill from the bottom passes the bottom left and top left
    // corners and gives three triangles.
    std::sort(angles.begin() + 1, angles.end(), [&](float x, float y) { return (x - a0) * dir < (y - a0) * dir; });
    angles.push_back(a0 + dir * sweep);
    auto toLocal = [&](Vector2 n) { return Vector2(r.x + (n.x + 1) / 2 * r.width, r.y + (n.y + 1) / 2 * r.height); };
    auto toUv = [](Vector2 n) { return Vector2((n.x + 1) / 2, (n.y + 1) / 2); };
    Vector2 centre{0, 0};
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vector2 p = SquarePoint(angles[i]), q = SquarePoint(angles[i + 1]);
        // The last corner is repeated because the draw list takes quads, not triangles.
        ctx.AddQuad(this, {toLocal(centre), toLocal(p), toLocal(q), toLocal(q)}, {toUv(centre), toUv(p), toUv(q), toUv(q)}, c, spr);
    }
}

// Reports the base colour and sprite, without tint or override.
std::string Image::Describe() const {
    std::ostringstream s;
    s << "sprite=" << (sprite.empty() ? "none" : sprite) << " color=" << HexOf(color);
    if (type == Type::Filled) s << " fill=" << fillAmount_;
    if (!raycastTarget) s << " noraycast";
    return s.str();
}

}  // namespace engine
