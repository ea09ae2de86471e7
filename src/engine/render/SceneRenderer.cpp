/*
 * Draws a whole frame: the cameras' worlds, the canvases bound to them, then the overlay
 * interface. Render builds the interface draw list once and sorts its items by root canvas;
 * DrawCamera submits meshes and particles, and DrawItems turns interface items into quads,
 * polygons or nested camera views. Both set the device viewport themselves, so neither relies on
 * what the other left. A pending capture is saved after EndFrame, when the frame is complete.
 * Sprite textures are rasterised on first use and kept by path.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {
const Color kSky = Color::Hex(0x8FD3FF);

// One entry of the back-to-front pass: either renderer and material are set, or particles is. The
// distance is the view-space z, larger being farther away.
struct Blended {
    float distance;
    const MeshRenderer* renderer = nullptr;
    const Material* material = nullptr;
    const ParticleSystem* particles = nullptr;
};

// In a parallelogram both diagonals share a midpoint, so c0 + c2 equals c1 + c3. Corners run lower
// left, upper left, upper right, lower right for an upright quad; (0,0), (0,10), (14,10), (10,0)
// is off by 4 in x and fails. The tolerance is a quarter pixel.
bool IsParallelogram(const std::array<Vector2, 4>& c) {
    Vector2 d = c[0] + c[2] - c[1] - c[3];
    return std::fabs(d.x) < 0.25f && std::fabs(d.y) < 0.25f;
}
// Tests that the left and right edges are vertical and the bottom and top ones horizontal.
// Mirrored quads pass too, so callers check the signs themselves.
bool IsAxisAligned(const std::array<Vector2, 4>& c) {
    return std::fabs(c[0].x - c[1].x) < 1e-3f && std::fabs(c[2].x - c[3].x) < 1e-3f && std::fabs(c[0].y - c[3].y) < 1e-3f &&
           std::fabs(c[1].y - c[2].y) < 1e-3f;
}

// Text is laid out with the glyphs of its own size and drawn with those of its size on screen.
// Stretching a small glyph into the box of the large one puts its thin stems between pixel
// centres ("i" and "l" vanish at half scale), so an upright, unscaled glyph is drawn at its
// rasterised size from the pen position, on the pixel grid. False where that does not apply.
bool PixelGlyphRect(Font& font, const UIDrawItem& item, const Glyph& g, Rect& out) {
    const auto& c = item.corners;
    if (item.fontLayoutSize <= 0 || item.fontPixelSize <= 0 || !IsAxisAligned(c)) return false;
    int layoutPx = std::clamp(int(std::lround(item.fontLayoutSize)), 1, 512);
    const Glyph& lg = font.GetGlyph(item.codepoint, layoutPx);
    if (lg.height <= 0 || lg.width <= 0) return false;
    // Glyphs are rasterised at whole sizes, and k undoes that rounding: a layout size of 14.4 uses
    // the 14 pixel glyph, and k is about 1.029.
    float k = item.fontLayoutSize / float(layoutPx);
    float s = (c[1].y - c[0].y) / (float(lg.height) * k);  // screen pixels per canvas unit
    float expected = item.fontPixelSize / item.fontLayoutSize;
    // Layout size 20 shown at 30 pixels expects a scale of 1.5; a measured scale more than 2
    // percent off means the quad was stretched, so the caller draws it as an ordinary quad.
    if (s <= 0 || c[3].x < c[0].x || std::fabs(s / expected - 1) > 0.02f) return false;  // mirrored or scaled by its transform
    float penX = c[0].x - float(lg.left) * k * s;
    // top - height is the glyph's lower edge relative to the baseline. With top 10 and height 13
    // it is -3, so the baseline lies three scaled units above the corner.
    float baseline = c[0].y - float(lg.top - lg.height) * k * s;
    // Only the pen position is rounded; the offsets and size come from g, the glyph at its screen
    // size, so its texels fall on whole pixels.
    out = Rect(std::round(penX) + float(g.left), std::round(baseline) + float(g.top - g.height), float(g.width), float(g.height));
    return true;
}
}  // namespace

SceneRenderer::SceneRenderer(RenderDevice& device) : device_(device) {}

void SceneRenderer::Install(World& world) {
    // The world's callback holds only a weak token: once alive_ has been released it does nothing,
    // instead of calling through this.
    std::weak_ptr<int> alive = alive_;
    world.AddSystem(FramePhase::Render, [this, alive] {
        if (!alive.expired()) Render(Screen::width(), Screen::height());
    });
}

const Texture* SceneRenderer::SpriteTexture(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = sprites_.find(path);
    if (it != sprites_.end()) return it->second.get();
    SpriteDesc d = SpriteLibrary::Get(path);
    // Twice the native size keeps antialiased edges crisp when a sprite is drawn larger.
    int w = std::clamp(d.width * 2, 1, 2048), h = std::clamp(d.height * 2, 1, 2048);
    std::vector<uint8_t> px = RasterizeSprite(d, w, h);
    // A raster of the wrong size becomes opaque white, so the row copies below stay within the
    // buffer.
    if (px.size() != size_t(w) * size_t(h) * 4) px.assign(size_t(w) * size_t(h) * 4, 255);
    // The library writes the bottom row first; textures keep the top row first.
    std::vector<uint8_t> flipped(px.size());
    size_t row = size_t(w) * 4;
    // With h = 4, output row 0 is read from row 3 and output row 3 from row 0.
    for (int y = 0; y < h; ++y) std::copy_n(&px[size_t(h - 1 - y) * row], row, &flipped[size_t(y) * row]);
    auto tex = Texture::FromPixels(w, h, flipped);
    if (d.kind == SpriteKind::Placeholder) tex->filter = TextureFilter::Nearest;
    // The map owns the texture; callers get a plain pointer and must not keep it beyond the cache
    // entry.
    return sprites_.emplace(path, std::move(tex)).first->second.get();
}

void SceneRenderer::Render(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    device_.BeginFrame(width, height);
    Rect full(0, 0, float(width), float(height));
    device_.SetViewport(full);
    device_.Clear(Color::black());

    // byCanvas_ and overlay hold pointers into list_.items, so the list must not change until the
    // last DrawItems call of this frame.
    UI::BuildDrawList(list_);
    auto cameras = Camera::allCameras();
    // Canvases bound to a camera draw with it; everything else is overlay.
    std::map<const Canvas*, Camera*> owner;
    for (Camera* cam : cameras)
        for (Canvas* c : cam->AttachedCanvases()) owner[c] = cam;
    byCanvas_.clear();
    std::vector<const UIDrawItem*> overlay;
    for (const auto& item : list_.items) {
        Canvas* root = nullptr;
        if (item.graphic)
            if (Canvas* c = item.graphic->canvas()) root = c->rootCanvas();
        // Grouping goes by root canvas, so graphics in nested canvases draw with the camera that
        // their root is attached to. Items keep their list order within each group.
        if (root && owner.count(root)) byCanvas_[root].push_back(&item);
        else overlay.push_back(&item);
    }

    for (Camera* cam : cameras) {
        if (cam->throughView) continue;  // its views draw it, in the interface's order
        DrawCamera(*cam, width, height);
        std::vector<const UIDrawItem*> items;
        for (Canvas* c : cam->AttachedCanvases()) {
            auto it = byCanvas_.find(c);
            if (it != byCanvas_.end()) items.insert(items.end(), it->second.begin(), it->second.end());
        }
        // Drawn right after its camera, so a later camera can cover these canvases.
        if (!items.empty()) DrawItems(items, width, height);
    }
    device_.SetViewport(full);
    if (!overlay.empty()) DrawItems(overlay, width, height);
    device_.EndFrame();
    ++frames_;

    if (!capturePath_.empty()) {
        std::string path;
        // Path and callback are taken out of the members before the callback runs, so a capture it
        // requests survives and is served by the next frame.
        path.swap(capturePath_);
        auto done = std::move(captureDone_);
        captureDone_ = nullptr;
        bool saved = SaveLastFrame(path);
        if (done) done(saved);
    }
    if (afterFrame) afterFrame();
}

void SceneRenderer::DrawCamera(Camera& cam, int width, int height) {
    Rect vp = cam.pixelRect();
    // The camera works in Screen pixels; the frame may differ (a capture at another size).
    float sx = float(width) / float(std::max(1, Screen::width())), sy = float(height) / float(std::max(1, Screen::height()));
    // A 1600 x 1200 frame of an 800 x 600 screen doubles the camera's rectangle on both axes.
    vp = Rect(vp.x * sx, vp.y * sy, vp.width * sx, vp.height * sy);
    // A rectangle under one pixel skips the clear as well as the drawing.
    if (vp.width < 1 || vp.height < 1) return;
    device_.SetViewport(vp);
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox: device_.Clear(kSky); break;
        case CameraClearFlags::SolidColor: device_.Clear(cam.backgroundColor); break;
        case CameraClearFlags::Depth: device_.ClearDepth(); break;
        case CameraClearFlags::Nothing: break;
    }
    Matrix4x4 view = cam.worldToCameraMatrix(), proj = cam.projectionMatrix();
    DirectionalLight light = Light::Current();

    std::vector<Blended> blended;
    for (MeshRenderer* r : MeshRenderer::All()) {
        if (!cam.Sees(r->gameObject()->layer())) continue;
        const Mesh* mesh = r->mesh();
        if (!mesh || mesh->indices.empty()) continue;
        Matrix4x4 model = r->transform()->localToWorldMatrix();
        for (auto& m : r->sharedMaterials) {
            if (!m) continue;
            MaterialParams p = m->Params();
            // Opaque passes go out at once and fill the depth buffer; blended ones wait, because
            // they test depth without writing it and need everything behind them drawn first. A
            // renderer with both kinds of material is split between the two passes.
            if (p.transparent) {
                float z = view.MultiplyPoint3x4(r->bounds().center).z;
                blended.push_back({z, r, m.get(), nullptr});
            } else {
                device_.DrawMesh(*mesh, model, view, proj, p, light);
            }
        }
    }
    for (ParticleSystem* ps : ParticleSystem::All()) {
        if (!cam.Sees(ps->gameObject()->layer()) || ps->particleCount() == 0) continue;
        // A particle system is sorted as a whole by its object's position, not by where its
        // particles have drifted.
        blended.push_back({view.MultiplyPoint3x4(ps->transform()->position()).z, nullptr, nullptr, ps});
    }
    // The far end comes first. The sort is stable, so several blended materials on one renderer,
    // which share a distance, keep their list order.
    std::stable_sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) { return a.distance > b.distance; });
    for (const Blended& b : blended) {
        if (b.particles) {
            device_.DrawParticles(b.particles->emitter(), view, proj, b.particles->texture.get());
        } else {
            device_.DrawMesh(*b.renderer->mesh(), b.renderer->transform()->localToWorldMatrix(), view, proj, b.material->Params(), light);
        }
    }
}

void SceneRenderer::DrawItems(const std::vector<const UIDrawItem*>& items, int width, int height) {
    device_.SetViewport(Rect(0, 0, float(width), float(height)));
    // The world may have written depth since the last interface pass, so the first polygon of this
    // pass must clear it again.
    depthClearedForUi_ = false;
    // Interface coordinates are Screen pixels; scale them when the frame is another size.
    float sx = float(width) / float(std::max(1, Screen::width())), sy = float(height) / float(std::max(1, Screen::height()));
    bool scale = std::fabs(sx - 1) > 1e-4f || std::fabs(sy - 1) > 1e-4f;
    bool clipOn = false;
    Rect clip;
    for (const UIDrawItem* src : items) {
        UIDrawItem scaled;
        const UIDrawItem* it = src;
        if (scale) {
            // The scaling works on a copy, which leaves the draw list in Screen pixels. The font
            // size is scaled as well, so glyphs are rasterised for the real frame size.
            scaled = *src;
            for (auto& c : scaled.corners) c = Vector2(c.x * sx, c.y * sy);
            scaled.clip = Rect(src->clip.x * sx, src->clip.y * sy, src->clip.width * sx, src->clip.height * sy);
            scaled.fontPixelSize = src->fontPixelSize * sy;
            it = &scaled;
        }
        const UIDrawItem& item = *it;
        if (item.kind == UIDrawItem::Kind::View) {
            // The clip is taken off before a camera view is drawn; with clipOn false, the next
            // clipped item pushes its own again.
            if (clipOn) device_.PopClip();
            clipOn = false;
            DrawView(item, width, height);
            continue;
        }
        // Neighbouring items with an equal clip share one push. The old clip is popped before the
        // new one goes on, so this loop holds at most one at a time and clips do not intersect
        // each other.
        if (item.clipped != clipOn || (clipOn && !(item.clip == clip))) {
            if (clipOn) device_.PopClip();
            clipOn = item.clipped;
            clip = item.clip;
            if (clipOn) device_.PushClip(clip);
        }
        const Texture* tex = nullptr;
        Rect uv = Rect::MinMax(item.uv[0].x, item.uv[0].y, item.uv[2].x, item.uv[2].y);
        if (item.kind == UIDrawItem::Kind::Glyph) {
            Font* font = FontTextMeasurer::FontFor(item.texture);
            if (!font) continue;
            const Glyph& g = font->GetGlyph(item.codepoint, std::clamp(int(std::lround(item.fontPixelSize)), 1, 512));
            // Glyphs without a bitmap, such as a space, have nothing to draw.
            if (!g.page || g.width <= 0 || g.height <= 0) continue;
            tex = g.page;
            uv = g.uv;
            Rect r;
            if (PixelGlyphRect(*font, item, g, r)) {
                device_.DrawQuad(r, uv, tex, item.color);
                continue;
            }
        } else {
            tex = SpriteTexture(item.texture);
        }
        const auto& c = item.corners;
        if (IsAxisAligned(c)) {
            Rect r = Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
            if (r.width < 0 || r.height < 0) {
                // A mirrored quad: keep its uv the right way round through a transform.
                Matrix4x4 m;
                // Maps the unit square onto the corners with signed sizes: c0.x = 100 and c3.x =
                // 60 give a scale of -40, so x = 0 lands on 100 and x = 1 on 60, and the texture
                // is mirrored with the quad.
                m.at(0, 0) = c[3].x - c[0].x;
                m.at(1, 1) = c[1].y - c[0].y;
                m.at(0, 3) = c[0].x;
                m.at(1, 3) = c[0].y;
                device_.DrawQuad(m, Rect(0, 0, 1, 1), uv, tex, item.color);
            } else {
                device_.DrawQuad(r, uv, tex, item.color);
            }
        } else if (IsParallelogram(c)) {
            Matrix4x4 m;
            // The columns are the edges from corner 0 to corner 3 and from corner 0 to corner 1.
            // The point (1, 1) then lands on c1 + c3 - c0, which is c2 within the tolerance of
            // IsParallelogram; other shapes cannot be expressed by one such matrix.
            m.at(0, 0) = c[3].x - c[0].x;
            m.at(1, 0) = c[3].y - c[0].y;
            m.at(0, 1) = c[1].x - c[0].x;
            m.at(1, 1) = c[1].y - c[0].y;
            m.at(0, 3) = c[0].x;
            m.at(1, 3) = c[0].y;
            device_.DrawQuad(m, Rect(0, 0, 1, 1), uv, tex, item.color);
        } else {
            DrawPolygon(item, tex, uv, width, height);
        }
    }
    // Leaves the clip stack as it was found, for the next canvas or camera.
    if (clipOn) device_.PopClip();
}

void SceneRenderer::DrawView(const UIDrawItem& item, int width, int height) {
    auto* view = dynamic_cast<const CameraView*>(item.graphic);
    Camera* cam = view ? view->camera() : nullptr;
    // A view without an enabled camera draws nothing and leaves the viewport and the depth flag
    // alone.
    if (!cam || !cam->isActiveAndEnabled()) return;
    DrawCamera(*cam, width, height);
    device_.SetViewport(Rect(0, 0, float(width), float(height)));
    depthClearedForUi_ = false;  // the camera left its depth behind
}

void SceneRenderer::DrawPolygon(const UIDrawItem& item, const Texture* texture, const Rect& uv, int width, int height) {
    // Shapes that are not parallelograms (radial fills) go through the mesh path, flat on the
    // screen; the depth the world left behind must not hide them.
    if (!depthClearedForUi_) {
        device_.ClearDepth();
        depthClearedForUi_ = true;
    }
    // polygon_ is reused between calls, so MarkChanged must follow the refill to tell the device
    // that the contents differ.
    polygon_.Clear();
    for (size_t i = 0; i < 4; ++i) {
        polygon_.positions.push_back({item.corners[i].x, item.corners[i].y, 0});
        Vector2 t = item.uv[i];
        // A glyph's coordinates are fractions of its own box and are mapped into its place on the
        // font page: t.x = 0.5 with uv.x = 0.2 and width 0.1 gives 0.25. Sprite coordinates are
        // used as they are.
        if (item.kind == UIDrawItem::Kind::Glyph) t = Vector2(uv.x + t.x * uv.width, uv.y + t.y * uv.height);
        polygon_.uvs.push_back(t);
        polygon_.colors.push_back(Color::white());
    }
    polygon_.indices = {0, 1, 2, 0, 2, 3};
    polygon_.MarkChanged();
    MaterialParams p;
    p.color = item.color;
    p.texture = texture;
    p.lit = false;
    p.transparent = true;
    p.doubleSided = true;
    // The projection spans the frame in pixels, so the corners serve as positions directly and the
    // model and view matrices stay identity.
    Matrix4x4 proj = Matrix4x4::Ortho(0, float(width), 0, float(height), -1, 1);
    device_.DrawMesh(polygon_, Matrix4x4::identity(), Matrix4x4::identity(), proj, p, DirectionalLight{});
}

// Returns false when the device cannot supply pixels, as with the headless one; otherwise the
// result is that of writing the PNG.
bool SceneRenderer::SaveLastFrame(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!device_.ReadPixels(rgba, w, h)) {
        Log::Error("Screenshot: this renderer keeps no pixels; not written: ", path);
        return false;
    }
    return SavePng(path, w, h, rgba);
}

}  // namespace engine
