/*
 * Holds what the backends share, which is text, particles and the clip stack, and the headless
 * backend built on it. DrawText and DrawParticles reduce to the virtual DrawQuad and DrawMesh, so
 * a backend gets both by implementing those two, and glyphs and particles land in its counts. In
 * the headless backend BeginFrame must come before drawing, since it drops the counts, clips and
 * quads of the last frame.
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/text/TextLayout.h"

namespace engine {

RenderDevice::RenderDevice() : particleMesh_(std::make_unique<Mesh>()) {}
// Defined here because unique_ptr needs the full Mesh type to delete it, and the header only
// declares the class.
RenderDevice::~RenderDevice() = default;

void RenderDevice::DrawText(const TextLayout& layout, const Matrix4x4& transform, Color tint) {
    for (const GlyphQuad& g : layout.glyphs) {
        if (!g.texture || g.rect.width <= 0 || g.rect.height <= 0) continue;
        DrawQuad(transform, g.rect, g.uv, g.texture, g.color * tint);
    }
}

void RenderDevice::DrawParticles(const ParticleEmitter& emitter, const Matrix4x4& view, const Matrix4x4& proj,
                                 const Texture* texture) {
    Mesh& scratch = *particleMesh_;
    emitter.BuildBillboards(scratch, view);
    if (scratch.indices.empty()) return;
    MaterialParams m;
    m.texture = texture;
    m.lit = false;
    m.transparent = true;
    m.doubleSided = true;
    // Particle positions are already in world space, so the model matrix is the identity.
    DrawMesh(scratch, Matrix4x4::identity(), view, proj, m, DirectionalLight{});
}

void RenderDevice::PushClipRect(const Rect& r) {
    Rect c = r;
    // A negative size is turned round: x 10 with width -4 becomes x 6 with width 4.
    if (c.width < 0) c = Rect(c.x + c.width, c.y, -c.width, c.height);
    if (c.height < 0) c = Rect(c.x, c.y + c.height, c.width, -c.height);
    if (!clips_.empty()) {
        const Rect& top = clips_.back();
        float x0 = std::max(c.xMin(), top.xMin()), y0 = std::max(c.yMin(), top.yMin());
        float x1 = std::min(c.xMax(), top.xMax()), y1 = std::min(c.yMax(), top.yMax());
        // Disjoint rectangles give an empty clip, not a negative one: 0..10 against 20..30 yields
        // x0 = 20 and x1 = 10, and x1 is raised to 20. The empty clip is still pushed, so pops
        // stay paired with pushes.
        c = Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    clips_.push_back(c);
}

bool RenderDevice::PopClipRect() {
    if (clips_.empty()) return false;
    clips_.pop_back();
    return true;
}

void RenderDevice::ResetFrameState() {
    stats_ = {};
    clips_.clear();
}

void NullRenderDevice::BeginFrame(int width, int height) {
    ResetFrameState();
    quads_.clear();
    width_ = width;
    height_ = height;
    viewport_ = Rect(0, 0, float(width), float(height));
}

void NullRenderDevice::DrawMesh(const Mesh&, const Matrix4x4&, const Matrix4x4&, const Matrix4x4&,
                                const MaterialParams&, const DirectionalLight&) {
    ++stats_.meshes;
}

void NullRenderDevice::DrawQuad(const Matrix4x4& t, const Rect& rect, const Rect& uv, const Texture* texture,
                                Color color) {
    ++stats_.quads;
    // Under rotation two opposite corners do not span the bounds, so all four are transformed.
    Vector3 a = t.MultiplyPoint3x4({rect.xMin(), rect.yMin(), 0}), b = t.MultiplyPoint3x4({rect.xMax(), rect.yMax(), 0});
    Vector3 c = t.MultiplyPoint3x4({rect.xMin(), rect.yMax(), 0}), d = t.MultiplyPoint3x4({rect.xMax(), rect.yMin(), 0});
    float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    quads_.push_back({Rect::MinMax(x0, y0, x1, y1), uv, texture, color, CurrentClip() != nullptr});
}

}  // namespace engine
