#pragma once
// The headless backend: accepts every call, keeps counts and the last frame's 2D quads (so tests
// can see what a canvas drew), and has no pixels.
#include "engine/render/RenderDevice.h"

namespace engine {

class NullRenderDevice : public RenderDevice {
public:
    struct QuadRecord {
        Rect rect;       // the quad's bounds in frame pixels, after its transform
        Rect uv;
        const Texture* texture;
        Color color;
        bool clipped;    // a clip rectangle was active
    };

    void BeginFrame(int width, int height) override;
    void Clear(Color, bool) override {}
    void ClearDepth() override {}
    void SetViewport(const Rect& pixels) override { viewport_ = pixels; }
    void DrawMesh(const Mesh&, const Matrix4x4&, const Matrix4x4&, const Matrix4x4&, const MaterialParams&,
                  const DirectionalLight&) override;
    using RenderDevice::DrawQuad;
    void DrawQuad(const Matrix4x4& transform, const Rect& rect, const Rect& uv, const Texture* texture,
                  Color color) override;
    void PushClip(const Rect& pixels) override { PushClipRect(pixels); }
    void PopClip() override { PopClipRect(); }
    void EndFrame() override { ++frames_; }
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

    const std::vector<QuadRecord>& Quads() const { return quads_; }
    int FrameCount() const { return frames_; }
    int FrameWidth() const { return width_; }
    int FrameHeight() const { return height_; }
    const Rect& Viewport() const { return viewport_; }

private:
    std::vector<QuadRecord> quads_;
    Rect viewport_;
    int width_ = 0, height_ = 0, frames_ = 0;
};

}  // namespace engine
