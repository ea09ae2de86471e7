/*
 * Draws meshes and textured 2D quads through the window's GL table. BeginFrame waits for the
 * previous frame's fence, frees released resources and binds the target; EndFrame draws what is
 * left and sets the next fence. Meshes are drawn at once, while quads gather in batch_ until the
 * texture, clip or viewport changes, a clear, mesh or read comes, or the frame ends. Those calls
 * go through Flush2D first, so the picture keeps the order of the calls. Mesh and texture data are
 * uploaded on first use and again when the resource's version moves.
 */
#include "engine/render/GLRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GLApi.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

// Written once in the subset both GLSL 3.30 core and GLSL ES 3.00 accept; the version line (and
// the ES precision) is put in front at build time.
const char* kMeshVs = R"(
in vec3 aPos;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uMvp;
uniform mat4 uNormalMat;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uMvp * vec4(aPos, 1.0);
    vNormal = mat3(uNormalMat) * aNormal;
    vUv = aUv;
    vColor = aColor;
}
)";

// The light direction points the way the light travels, hence the minus sign in the dot product.
// Lighting scales rgb and leaves alpha alone. The v coordinate is flipped because pixel rows are
// stored top first and GL puts the first uploaded row at v = 0.
const char* kMeshFs = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 _Color;
uniform sampler2D uTex;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 c = _Color * vColor * texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
    if (uLit != 0) {
        float d = max(dot(normalize(vNormal), -uLightDir), 0.0);
        c.rgb *= uAmbient + uLightColor * d;
    }
    fragColor = c;
}
)";

const char* kQuadVs = R"(
in vec2 aPos;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uMvp * vec4(aPos, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* kQuadFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
}
)";

constexpr int kMeshStride = 12;  // position 3, normal 3, uv 2, colour 4 floats

}  // namespace

std::unique_ptr<GLRenderDevice> GLRenderDevice::Create(Window& window) {
    std::unique_ptr<GLRenderDevice> d(new GLRenderDevice(window));
    if (!d->Init()) return nullptr;
    return d;
}

GLRenderDevice::GLRenderDevice(Window& window) : window_(window), gl_(window.Gl()) {
    listener_ = GpuResource::AddListener();
}

// The GL objects belong to the window's context, so it is made current before the deletes, and the
// window has to outlive the device.
GLRenderDevice::~GLRenderDevice() {
    GpuResource::RemoveListener(listener_);
    window_.MakeCurrent();
    if (frameFence_) gl_.DeleteSync(frameFence_);
    for (auto& [id, m] : meshes_) {
        gl_.DeleteVertexArrays(1, &m.vao);
        gl_.DeleteBuffers(1, &m.vbo);
        gl_.DeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) gl_.DeleteTextures(1, &t.id);
    if (quadVao_) gl_.DeleteVertexArrays(1, &quadVao_);
    if (quadVbo_) gl_.DeleteBuffers(1, &quadVbo_);
    if (fbo_) gl_.DeleteFramebuffers(1, &fbo_);
    if (colorRb_) gl_.DeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) gl_.DeleteRenderbuffers(1, &depthRb_);
    if (meshProgram_.id) gl_.DeleteProgram(meshProgram_.id);
    if (quadProgram_.id) gl_.DeleteProgram(quadProgram_.id);
}

// Compiles both bodies behind the header for the window's kind of GL, links them and looks up the
// uniforms. When one shader fails, the other is deleted here; after a failed link p.id stays set
// and the destructor deletes the program.
bool GLRenderDevice::BuildProgram(Program& p, const char* vsBody, const char* fsBody) {
    std::string header = window_.IsGles() ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    auto compile = [&](GLenum type, const char* body) -> unsigned {
        std::string src = header + body;
        const char* s = src.c_str();
        unsigned sh = gl_.CreateShader(type);
        gl_.ShaderSource(sh, 1, &s, nullptr);
        gl_.CompileShader(sh);
        GLint ok = 0;
        gl_.GetShaderiv(sh, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            gl_.GetShaderInfoLog(sh, sizeof log - 1, nullptr, log);
            Log::Error("GLRenderDevice: shader does not compile: ", log);
            gl_.DeleteShader(sh);
            return 0;
        }
        return sh;
    };
    unsigned vs = compile(GL_VERTEX_SHADER, vsBody), fs = compile(GL_FRAGMENT_SHADER, fsBody);
    if (!vs || !fs) {
        if (vs) gl_.DeleteShader(vs);
        if (fs) gl_.DeleteShader(fs);
        return false;
    }
    p.id = gl_.CreateProgram();
    gl_.AttachShader(p.id, vs);
    gl_.AttachShader(p.id, fs);
    // Fixed slots let the vertex arrays be set up without asking a program: 0 position, 1 normal,
    // 2 uv, 3 colour. Bindings take effect at link time, so they come before LinkProgram.
    gl_.BindAttribLocation(p.id, 0, "aPos");
    gl_.BindAttribLocation(p.id, 1, "aNormal");
    gl_.BindAttribLocation(p.id, 2, "aUv");
    gl_.BindAttribLocation(p.id, 3, "aColor");
    gl_.LinkProgram(p.id);
    gl_.DeleteShader(vs);
    gl_.DeleteShader(fs);
    GLint ok = 0;
    gl_.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl_.GetProgramInfoLog(p.id, sizeof log - 1, nullptr, log);
        Log::Error("GLRenderDevice: shaders do not link: ", log);
        return false;
    }
    auto loc = [&](const char* n) { return gl_.GetUniformLocation(p.id, n); };
    // A uniform the program lacks yields -1, as uLit does for the quad program, and GL ignores a
    // value set at -1.
    p.mvp = loc("uMvp");
    p.normalMat = loc("uNormalMat");
    p.color = loc("_Color");
    p.tex = loc("uTex");
    p.lit = loc("uLit");
    p.lightDir = loc("uLightDir");
    p.lightColor = loc("uLightColor");
    p.ambient = loc("uAmbient");
    gl_.UseProgram(p.id);
    gl_.Uniform1i(p.tex, 0);
    return true;
}

bool GLRenderDevice::Init() {
    window_.MakeCurrent();
    if (!BuildProgram(meshProgram_, kMeshVs, kMeshFs) || !BuildProgram(quadProgram_, kQuadVs, kQuadFs)) return false;
    gl_.GenVertexArrays(1, &quadVao_);
    gl_.GenBuffers(1, &quadVbo_);
    gl_.BindVertexArray(quadVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    // 32 bytes a vertex: position at 0, uv at 8, colour at 16, matching what DrawQuad appends.
    // Slot 1 stays off since quads have no normal.
    const GLsizei stride = 8 * sizeof(float);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    gl_.EnableVertexAttribArray(3);
    gl_.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    gl_.BindVertexArray(0);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    return true;
}

// Leaves the framebuffer to draw into bound: number 0 for a window on screen, else a framebuffer
// object whose renderbuffers get new storage when the size changes.
void GLRenderDevice::EnsureTarget(int w, int h) {
    if (!window_.IsOffscreen()) {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (!fbo_ || w != targetW_ || h != targetH_) {
        if (!fbo_) {
            gl_.GenFramebuffers(1, &fbo_);
            gl_.GenRenderbuffers(1, &colorRb_);
            gl_.GenRenderbuffers(1, &depthRb_);
        }
        gl_.BindRenderbuffer(GL_RENDERBUFFER, colorRb_);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, depthRb_);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
        if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("GLRenderDevice: offscreen framebuffer ", w, "x", h, " is incomplete");
        targetW_ = w;
        targetH_ = h;
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void GLRenderDevice::DropReleased() {
    for (uint64_t id : GpuResource::TakeReleased(listener_)) {
        if (auto m = meshes_.find(id); m != meshes_.end()) {
            gl_.DeleteVertexArrays(1, &m->second.vao);
            gl_.DeleteBuffers(1, &m->second.vbo);
            gl_.DeleteBuffers(1, &m->second.ibo);
            meshes_.erase(m);
        } else if (auto t = textures_.find(id); t != textures_.end()) {
            gl_.DeleteTextures(1, &t->second.id);
            textures_.erase(t);
        }
    }
}

void GLRenderDevice::BeginFrame(int width, int height) {
    ResetFrameState();
    window_.MakeCurrent();
    // Waiting here holds the CPU back until the GPU has caught up. The flush bit sends the fence
    // to the GPU, without which the wait might run its full second. After a timeout the frame goes
    // on.
    if (frameFence_) {
        gl_.ClientWaitSync(frameFence_, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1000000000));  // up to 1 s
        gl_.DeleteSync(frameFence_);
        frameFence_ = nullptr;
    }
    DropReleased();
    frameW_ = std::max(width, 1);
    frameH_ = std::max(height, 1);
    EnsureTarget(frameW_, frameH_);
    batch_.clear();
    batchTexture_ = nullptr;
    viewport_ = Rect(0, 0, float(frameW_), float(frameH_));
    gl_.Viewport(0, 0, frameW_, frameH_);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.DepthMask(GL_TRUE);
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Clockwise triangles are front faces, the reverse of GL's default; DrawMesh culls the others
    // unless the material is double sided.
    gl_.FrontFace(GL_CW);
    gl_.CullFace(GL_BACK);
}

void GLRenderDevice::SetViewport(const Rect& r) {
    Flush2D();
    viewport_ = r;
    gl_.Viewport(GLint(std::lround(r.x)), GLint(std::lround(r.y)), GLsizei(std::lround(r.width)), GLsizei(std::lround(r.height)));
}

void GLRenderDevice::Clear(Color c, bool depth) {
    Flush2D();
    // Only the viewport's rectangle, so a camera drawing a part of the screen clears that part.
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(GLint(std::lround(viewport_.x)), GLint(std::lround(viewport_.y)), GLsizei(std::lround(viewport_.width)),
                GLsizei(std::lround(viewport_.height)));
    gl_.ClearColor(c.r, c.g, c.b, c.a);
    // The depth mask gates clears too: with it off, GL would leave the depth buffer as it was.
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0));
    gl_.Disable(GL_SCISSOR_TEST);
    ++stats_.batches;
}

void GLRenderDevice::ClearDepth() {
    Flush2D();
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(GLint(std::lround(viewport_.x)), GLint(std::lround(viewport_.y)), GLsizei(std::lround(viewport_.width)),
                GLsizei(std::lround(viewport_.height)));
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_DEPTH_BUFFER_BIT);
    gl_.Disable(GL_SCISSOR_TEST);
}

// Finds or makes the GPU copy of a mesh, keyed by resource id. A matching version returns at once;
// otherwise the separate streams are interleaved into one vertex buffer and uploaded.
GLRenderDevice::GpuMesh* GLRenderDevice::Upload(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.ResourceId()];
    if (g.vao && g.version == mesh.Version()) return &g;
    if (!g.vao) {
        gl_.GenVertexArrays(1, &g.vao);
        gl_.GenBuffers(1, &g.vbo);
        gl_.GenBuffers(1, &g.ibo);
        gl_.BindVertexArray(g.vao);
        gl_.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // The index buffer binding and attribute pointers are recorded in the vertex array, so a
        // later update rebinds just the vertex array and the vertex buffer.
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const GLsizei stride = kMeshStride * sizeof(float);
        const int sizes[4] = {3, 3, 2, 4};
        size_t offset = 0;
        for (int a = 0; a < 4; ++a) {
            gl_.EnableVertexAttribArray(a);
            gl_.VertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
            offset += sizes[a] * sizeof(float);
        }
    } else {
        gl_.BindVertexArray(g.vao);
        gl_.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    size_t n = mesh.positions.size();
    std::vector<float> v(n * kMeshStride);
    // A stream whose length differs from the positions' is replaced whole: normals point up, uvs
    // are zero, and colours are white, which leaves the material's colour unchanged.
    bool hasN = mesh.normals.size() == n, hasUv = mesh.uvs.size() == n, hasC = mesh.colors.size() == n;
    for (size_t i = 0; i < n; ++i) {
        float* o = &v[i * kMeshStride];
        Vector3 p = mesh.positions[i], nn = hasN ? mesh.normals[i] : Vector3::up();
        Vector2 uv = hasUv ? mesh.uvs[i] : Vector2::zero();
        Color c = hasC ? mesh.colors[i] : Color::white();
        const float vals[kMeshStride] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::memcpy(o, vals, sizeof vals);
    }
    size_t vbytes = v.size() * sizeof(float), ibytes = mesh.indices.size() * sizeof(uint32_t);
    // Same-size updates (particles, animated water) reuse the buffer storage.
    if (vbytes == g.vboBytes) gl_.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), v.data());
    else gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vbytes), v.data(), GL_DYNAMIC_DRAW);
    if (ibytes == g.iboBytes) gl_.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), mesh.indices.data());
    else gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ibytes), mesh.indices.data(), GL_DYNAMIC_DRAW);
    g.vboBytes = vbytes;
    g.iboBytes = ibytes;
    g.indexCount = int(mesh.indices.size());
    g.version = mesh.Version();
    return &g;
}

// Binds a texture to unit 0, uploading it if its version moved. Null means the white texture, so
// the same shaders serve plain colours. A stored version of 0 means no storage exists yet, which
// rules out the partial row update.
unsigned GLRenderDevice::Bind(const Texture* texture) {
    const Texture* t = texture ? texture : Texture::White().get();
    GpuTexture& g = textures_[t->ResourceId()];
    gl_.ActiveTexture(GL_TEXTURE0);
    if (!g.id) gl_.GenTextures(1, &g.id);
    gl_.BindTexture(GL_TEXTURE_2D, g.id);
    int rowBegin = 0, rowEnd = 0;
    if (g.version && g.version != t->Version() && t->ChangedRowsSince(g.version, rowBegin, rowEnd)) {
        // Only the rows written since (a glyph added to an atlas page), into the storage kept.
        if (rowEnd > rowBegin)
            gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, rowBegin, t->Width(), rowEnd - rowBegin, GL_RGBA, GL_UNSIGNED_BYTE,
                              t->Pixels().data() + size_t(rowBegin) * size_t(t->Width()) * 4);
        g.version = t->Version();
    } else if (g.version != t->Version()) {
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->Pixels().data());
        GLint f = t->filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        GLint w = t->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
        g.version = t->Version();
    }
    return g.id;
}

// Draws at once, with depth testing. Empty meshes count in the statistics but draw nothing.
// Flush2D and the clears switch the scissor test off after use, so the clip stack does not cut
// meshes.
void GLRenderDevice::DrawMesh(const Mesh& mesh, const Matrix4x4& model, const Matrix4x4& view, const Matrix4x4& proj,
                              const MaterialParams& mat, const DirectionalLight& light) {
    ++stats_.meshes;
    if (mesh.indices.empty()) return;
    if (!mesh.IsValid()) {
        Log::Error("GLRenderDevice: mesh with ", mesh.positions.size(), " vertices has bad indices or streams; not drawn");
        return;
    }
    Flush2D();
    GpuMesh* g = Upload(mesh);
    gl_.UseProgram(meshProgram_.id);
    Matrix4x4 mvp = proj * view * model;
    Matrix4x4 inv = model.inverse();
    Matrix4x4 normalMat;
    // The inverse transpose keeps normals perpendicular under uneven scale: with a model scaled by
    // 2 in x, a normal's x is multiplied by 0.5. The shader restores unit length.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) normalMat.at(r, c) = inv.at(c, r);
    gl_.UniformMatrix4fv(meshProgram_.mvp, 1, GL_FALSE, mvp.m.data());
    gl_.UniformMatrix4fv(meshProgram_.normalMat, 1, GL_FALSE, normalMat.m.data());
    gl_.Uniform4f(meshProgram_.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
    gl_.Uniform1i(meshProgram_.lit, mat.lit ? 1 : 0);
    Vector3 d = light.direction.sqrMagnitude() > 0 ? light.direction.normalized() : Vector3::down();
    gl_.Uniform3f(meshProgram_.lightDir, d.x, d.y, d.z);
    gl_.Uniform3f(meshProgram_.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
                  light.color.b * light.intensity);
    gl_.Uniform3f(meshProgram_.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    Bind(mat.texture);

    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    if (mat.doubleSided) gl_.Disable(GL_CULL_FACE);
    else gl_.Enable(GL_CULL_FACE);
    // Transparent surfaces test depth but do not write it, so they cannot hide what is drawn later
    // behind them; the result depends on the caller's order. Alpha has its own factors and gathers
    // coverage: 0.5 over 0.5 gives 0.75.
    if (mat.transparent) {
        gl_.Enable(GL_BLEND);
        gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl_.DepthMask(GL_FALSE);
    } else {
        gl_.Disable(GL_BLEND);
        gl_.DepthMask(GL_TRUE);
    }
    gl_.BindVertexArray(g->vao);
    gl_.DrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    gl_.BindVertexArray(0);
    gl_.DepthMask(GL_TRUE);
    ++stats_.batches;
}

// Appends one quad as two triangles, 48 floats. Just the texture pointer is kept, so the texture
// has to live until the flush. Corners are transformed here on the CPU, which lets quads with
// different matrices share a draw call; z is dropped.
void GLRenderDevice::DrawQuad(const Matrix4x4& t, const Rect& r, const Rect& uv, const Texture* texture, Color c) {
    ++stats_.quads;
    if (!batch_.empty() && texture != batchTexture_) Flush2D();
    batchTexture_ = texture;
    Vector3 p[4] = {t.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}), t.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}),
                    t.MultiplyPoint3x4({r.xMax(), r.yMax(), 0}), t.MultiplyPoint3x4({r.xMax(), r.yMin(), 0})};
    Vector2 q[4] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    for (int i : {0, 1, 2, 0, 2, 3}) batch_.insert(batch_.end(), {p[i].x, p[i].y, q[i].x, q[i].y, c.r, c.g, c.b, c.a});
}

void GLRenderDevice::ApplyClip() {
    const Rect* clip = CurrentClip();
    if (!clip) {
        gl_.Disable(GL_SCISSOR_TEST);
        return;
    }
    // Edges are rounded, not sizes, so neighbouring clips meet without gap or overlap. A clip from
    // 10.4, 5.3 wide, ends at 15.7 and becomes 10 to 16, 6 pixels, where rounding the width would
    // give 5.
    int x0 = int(std::floor(clip->xMin() + 0.5f)), y0 = int(std::floor(clip->yMin() + 0.5f));
    int x1 = int(std::floor(clip->xMax() + 0.5f)), y1 = int(std::floor(clip->yMax() + 0.5f));
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Draws the gathered quads in one call under the current clip, then puts back the viewport and
// switches the scissor test off for the clears and meshes that follow.
void GLRenderDevice::Flush2D() {
    if (batch_.empty()) return;
    if (frameW_ <= 0 || frameH_ <= 0) {  // drawn before any BeginFrame: nowhere to go
        batch_.clear();
        return;
    }
    gl_.UseProgram(quadProgram_.id);
    Matrix4x4 proj = Matrix4x4::Ortho(0, float(frameW_), 0, float(frameH_), -1, 1);
    gl_.UniformMatrix4fv(quadProgram_.mvp, 1, GL_FALSE, proj.m.data());
    Bind(batchTexture_);
    // 2D covers the whole frame whatever camera viewport is set.
    gl_.Viewport(0, 0, frameW_, frameH_);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ApplyClip();
    gl_.BindVertexArray(quadVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    size_t bytes = batch_.size() * sizeof(float);
    // The buffer never shrinks and at least doubles when it grows. One quad takes 192 bytes: at a
    // capacity of 384, three quads need 576 and get 768.
    if (bytes > quadVboBytes_) {
        quadVboBytes_ = std::max(bytes, quadVboBytes_ * 2);
        gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(quadVboBytes_), nullptr, GL_STREAM_DRAW);
    }
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), batch_.data());
    gl_.DrawArrays(GL_TRIANGLES, 0, GLsizei(batch_.size() / 8));
    gl_.BindVertexArray(0);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Viewport(GLint(std::lround(viewport_.x)), GLint(std::lround(viewport_.y)), GLsizei(std::lround(viewport_.width)),
                 GLsizei(std::lround(viewport_.height)));
    batch_.clear();
    ++stats_.batches;
}

// The clip is read at flush time, so quads queued under the old clip are drawn before the stack
// changes; PopClip does the same.
void GLRenderDevice::PushClip(const Rect& pixels) {
    Flush2D();
    PushClipRect(pixels);
}

void GLRenderDevice::PopClip() {
    Flush2D();
    PopClipRect();
}

void GLRenderDevice::EndFrame() {
    Flush2D();
    // A second EndFrame without a BeginFrame between keeps the first fence, so none is leaked.
    if (!frameFence_) frameFence_ = gl_.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Returns false before the first frame or on a GL error; in the latter case width and height are
// already set while rgba is untouched.
bool GLRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (frameW_ <= 0 || frameH_ <= 0) return false;
    Flush2D();
    width = frameW_;
    height = frameH_;
    std::vector<uint8_t> raw(size_t(width) * height * 4);
    // Errors left by earlier calls are drained, so the check after the read tells of the read
    // alone.
    while (gl_.GetError() != GL_NO_ERROR) {
    }
    gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (gl_.GetError() != GL_NO_ERROR) return false;
    // GL's rows run bottom up; pictures are stored top row first.
    rgba.resize(raw.size());
    size_t row = size_t(width) * 4;
    // With 3 rows, output row 0 takes raw row 2, row 1 stays and row 2 takes raw row 0.
    for (int y = 0; y < height; ++y) std::memcpy(&rgba[size_t(y) * row], &raw[size_t(height - 1 - y) * row], row);
    return true;
}

}  // namespace engine
