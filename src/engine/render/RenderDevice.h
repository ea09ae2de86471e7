#pragma once
// The rendering backend the scene glue drives, once per camera per frame:
//
//   device.BeginFrame(drawableWidth, drawableHeight);
//   for each camera:  SetViewport(camera rect); Clear(background) or ClearDepth();
//                     DrawMesh(...) for each visible renderer, opaque first, then transparent
//                     ones back to front (the device keeps submission order, it does not sort);
//   for each canvas:  DrawQuad(...) / DrawText(...) in hierarchy order, PushClip/PopClip for masks;
//   device.EndFrame();  then ReadPixels() for a screenshot, then Window::Swap().
//
// Coordinates: 3D uses the engine's matrices (column-major, left-handed, clip z in [-1, 1]).
// 2D works in frame pixels with the origin at the lower-left corner and y up (the same frame as
// Rect and SetViewport), independent of the current viewport; quads draw in submission order
// with alpha blending and no depth test. ReadPixels returns rows top first.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Mesh;
class Texture;
class TextLayout;
class ParticleEmitter;

struct MaterialParams {
    Color color = Color::white();      // the shader's _Color, times vertex colours and texture
    const Texture* texture = nullptr;  // null samples white
    bool lit = true;                   // lambert + ambient from the light; false draws flat colour
    bool transparent = false;          // alpha blended, tested against depth but not writing it
    bool doubleSided = false;          // no back-face culling (thin props, flags)
};

struct DirectionalLight {
    Vector3 direction{0.3f, -1.0f, 0.45f};  // the way the light travels, world space
    Color color = Color::white();
    float intensity = 0.6f;                 // with the ambient, a face turned to the light is just below 1
    Color ambient{0.45f, 0.46f, 0.5f, 1.0f};
};

struct RenderStats {
    int meshes = 0;   // DrawMesh calls (particles count as one each)
    int quads = 0;    // DrawQuad calls, glyphs included
    int batches = 0;  // calls the backend issued to the GPU (0 for the null device)
};

class RenderDevice {
public:
    RenderDevice();
    virtual ~RenderDevice();

    // Starts a frame of the given drawable size in pixels: viewport covers it, clip stack empty.
    virtual void BeginFrame(int width, int height) = 0;
    // Clears the current viewport's rectangle to the colour, and depth when asked.
    virtual void Clear(Color color, bool depth = true) = 0;
    virtual void ClearDepth() = 0;
    // Where 3D draws go, in frame pixels (lower-left origin).
    virtual void SetViewport(const Rect& pixels) = 0;
    virtual void DrawMesh(const Mesh& mesh, const Matrix4x4& model, const Matrix4x4& view, const Matrix4x4& proj,
                          const MaterialParams& material, const DirectionalLight& light) = 0;
    // A quad in frame pixels; uv is the texture's sub-rectangle (0..1, lower-left origin).
    // A null texture draws the flat colour.
    void DrawQuad(const Rect& pixels, const Rect& uv, const Texture* texture, Color color) {
        DrawQuad(Matrix4x4::identity(), pixels, uv, texture, color);
    }
    // The same with a 2D transform applied to the rect's corners (x, y, 0, 1) first.
    virtual void DrawQuad(const Matrix4x4& transform, const Rect& rect, const Rect& uv, const Texture* texture,
                          Color color) = 0;
    // Clip rectangles for 2D in frame pixels; each push intersects with the one below it.
    // A pop with nothing pushed is ignored.
    virtual void PushClip(const Rect& pixels) = 0;
    virtual void PopClip() = 0;
    virtual void EndFrame() = 0;
    // The last frame's pixels, RGBA8, rows top first. False when the backend keeps no pixels.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;

    // Every glyph of the layout as a quad, tinted (glyph colour times tint), through transform.
    void DrawText(const TextLayout& layout, const Matrix4x4& transform = Matrix4x4::identity(),
                  Color tint = Color::white());
    // The emitter's live particles as camera-facing quads (unlit, alpha blended).
    void DrawParticles(const ParticleEmitter& emitter, const Matrix4x4& view, const Matrix4x4& proj,
                       const Texture* texture = nullptr);

    // Draw requests since BeginFrame: meshes plus quads.
    int DrawCount() const { return stats_.meshes + stats_.quads; }
    const RenderStats& Stats() const { return stats_; }
    int ClipDepth() const { return int(clips_.size()); }

protected:
    // Clip stack bookkeeping shared by the backends.
    void PushClipRect(const Rect& pixels);
    bool PopClipRect();
    const Rect* CurrentClip() const { return clips_.empty() ? nullptr : &clips_.back(); }
    void ResetFrameState();

    RenderStats stats_;
    std::vector<Rect> clips_;

private:
    std::unique_ptr<Mesh> particleMesh_;  // rebuilt for each emitter drawn
};

}  // namespace engine
