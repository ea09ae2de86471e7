#pragma once
// The OpenGL 3.3 core / GLES 3 backend. It mirrors meshes and textures on the GPU on first use
// (again when their version changes, freed when they die), batches consecutive 2D quads that share
// a texture and clip, and, on an offscreen window, draws into its own framebuffer object sized by
// BeginFrame. The window must outlive the device; calls run on the thread that made the context.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderDevice.h"

struct __GLsync;  // GL's sync object (GLsync)

namespace engine {

class Window;
namespace gl { struct Api; }

class GLRenderDevice : public RenderDevice {
public:
    // Nothing when the shaders do not build (the reason is logged).
    static std::unique_ptr<GLRenderDevice> Create(Window& window);
    ~GLRenderDevice() override;

    void BeginFrame(int width, int height) override;
    void Clear(Color color, bool depth = true) override;
    void ClearDepth() override;
    void SetViewport(const Rect& pixels) override;
    void DrawMesh(const Mesh& mesh, const Matrix4x4& model, const Matrix4x4& view, const Matrix4x4& proj,
                  const MaterialParams& material, const DirectionalLight& light) override;
    using RenderDevice::DrawQuad;
    void DrawQuad(const Matrix4x4& transform, const Rect& rect, const Rect& uv, const Texture* texture,
                  Color color) override;
    void PushClip(const Rect& pixels) override;
    void PopClip() override;
    void EndFrame() override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    // GPU copies held now (for leak checks).
    size_t CachedMeshCount() const { return meshes_.size(); }
    size_t CachedTextureCount() const { return textures_.size(); }

private:
    struct GpuMesh { unsigned vao = 0, vbo = 0, ibo = 0; uint64_t version = 0; int indexCount = 0; size_t vboBytes = 0, iboBytes = 0; };
    struct GpuTexture { unsigned id = 0; uint64_t version = 0; };
    struct Program { unsigned id = 0; int mvp = -1, normalMat = -1, color = -1, tex = -1, lit = -1, lightDir = -1, lightColor = -1, ambient = -1; };

    explicit GLRenderDevice(Window& window);
    bool Init();
    bool BuildProgram(Program& p, const char* vs, const char* fs);
    void EnsureTarget(int width, int height);
    void DropReleased();
    GpuMesh* Upload(const Mesh& mesh);
    unsigned Bind(const Texture* texture);
    void Flush2D();
    void ApplyClip();

    Window& window_;
    const gl::Api& gl_;
    int listener_ = 0;
    Program meshProgram_, quadProgram_;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;

    // Set when a frame ends; the next frame waits on it, so at most one frame is queued (offscreen
    // nothing else waits, and a software rasteriser would queue frames and their copies unbounded).
    ::__GLsync* frameFence_ = nullptr;  // GLsync
    unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int targetW_ = 0, targetH_ = 0;
    int frameW_ = 0, frameH_ = 0;
    Rect viewport_;

    // The 2D batch: x, y, u, v, r, g, b, a per vertex, six vertices per quad.
    std::vector<float> batch_;
    const Texture* batchTexture_ = nullptr;
    unsigned quadVao_ = 0, quadVbo_ = 0;
    size_t quadVboBytes_ = 0;
};

}  // namespace engine
