/*
 * Draws small frames straight through the render device and checks the pixels that come back. The
 * GLTest cases follow one path: BeginFrame, clear and draw calls, EndFrame, then Read, which fills
 * the buffer that At looks into with y counted from the bottom. The textures carry a version,
 * which lets the device tell a stale copy from a current one; one case checks that bookkeeping
 * without any device. The window case makes windows and devices of its own and finishes by going
 * back to the shared context.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdio>

#include "GLTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"

using namespace engine;
using namespace arena_test;

namespace {

// Texture coordinates for the whole image. Quads without a texture take them too and come out in
// plain colour.
const Rect kFull(0, 0, 1, 1);

TEST_F(GLTest, ClipsNestAndIntersect) {
    device->BeginFrame(64, 64);
    device->Clear(Color::black());
    device->PushClip(Rect(0, 0, 32, 64));   // left half
    device->PushClip(Rect(16, 0, 48, 32));  // lower right, cut down to x 16..32
    device->DrawQuad(Rect(0, 0, 64, 64), kFull, nullptr, Color::red());
    device->PopClip();
    device->DrawQuad(Rect(0, 48, 64, 16), kFull, nullptr, Color::green());  // left half only
    device->PopClip();
    device->PopClip();  // ignored
    device->DrawQuad(Rect(60, 60, 4, 4), kFull, nullptr, Color::blue());  // no clip any more
    device->EndFrame();
    Read();
    EXPECT_TRUE(Near(At(20, 10), Color::red()));
    EXPECT_TRUE(Near(At(10, 10), Color::black()));
    // Inside the second clip but outside the first, so it stays black only if the two are
    // intersected. The point (20, 40) below is the opposite case.
    EXPECT_TRUE(Near(At(40, 10), Color::black()));
    EXPECT_TRUE(Near(At(20, 40), Color::black()));
    EXPECT_TRUE(Near(At(10, 56), Color::green()));
    EXPECT_TRUE(Near(At(40, 56), Color::black()));
    EXPECT_TRUE(Near(At(62, 62), Color::blue()));
}

TEST_F(GLTest, QuadsBlendInSubmissionOrderAndFollowTheirTransform) {
    device->BeginFrame(64, 64);
    device->Clear(Color::black());
    device->DrawQuad(Rect(0, 0, 64, 64), kFull, nullptr, Color::red());
    device->DrawQuad(Rect(0, 0, 32, 64), kFull, nullptr, Color(0, 0, 1, 0.5f));
    // A 90-degree turn about the frame centre puts a quad at the top onto the left side.
    Matrix4x4 turn = Matrix4x4::Translate({32, 32, 0}) * Matrix4x4::TRS({}, Quaternion::Euler(0, 0, 90), Vector3::one()) *
                     Matrix4x4::Translate({-32, -32, 0});
    device->DrawQuad(turn, Rect(28, 56, 8, 8), kFull, nullptr, Color::green());
    device->EndFrame();
    Read();
    Color half = At(20, 20);
    // Blue at half alpha over red leaves half of each. Drawn the other way round, the opaque red
    // would have hidden the blue.
    EXPECT_NEAR(half.r, 0.5f, 0.02f);
    EXPECT_NEAR(half.b, 0.5f, 0.02f);
    EXPECT_TRUE(Near(At(48, 20), Color::red()));
    EXPECT_TRUE(Near(At(4, 32), Color::green()));
    EXPECT_FALSE(Near(At(32, 60), Color::green()));
}

TEST_F(GLTest, ViewportLimitsClearingAndThreeD) {
    device->BeginFrame(64, 64);
    device->Clear(Color::black());
    device->SetViewport(Rect(32, 0, 32, 64));
    // This clear must stay inside the viewport. If it reached the whole frame, the left half would
    // turn white and the check at (10, 32) would fail.
    device->Clear(Color::white());
    MaterialParams m;
    m.lit = false;
    m.color = Color::red();
    Mesh quad = Mesh::Quad(4, 4);
    // Camera at -z looking at the quad: it fills the right-hand viewport only.
    Matrix4x4 view = Matrix4x4::Translate({0, 0, 2}), proj = Matrix4x4::Perspective(60, 0.5f, 0.1f, 10);
    device->DrawMesh(quad, Matrix4x4::identity(), view, proj, m, {});
    device->EndFrame();
    Read();
    EXPECT_TRUE(Near(At(10, 32), Color::black()));
    EXPECT_TRUE(Near(At(48, 32), Color::red()));
}

TEST_F(GLTest, DepthHidesFarSurfacesAndBackFacesAreCulled) {
    Mesh quad = Mesh::Quad(4, 4);
    Matrix4x4 view = Matrix4x4::identity(), proj = Matrix4x4::Perspective(60, 1, 0.1f, 50);
    MaterialParams near, far;
    near.lit = far.lit = false;
    near.color = Color::green();
    far.color = Color::red();
    device->BeginFrame(32, 32);
    device->Clear(Color::black());
    device->DrawMesh(quad, Matrix4x4::Translate({0, 0, 3}), view, proj, near, {});
    // Without a depth test the later red quad would simply overwrite the green one.
    device->DrawMesh(quad, Matrix4x4::Translate({0, 0, 6}), view, proj, far, {});  // behind, drawn later
    device->EndFrame();
    Read();
    EXPECT_TRUE(Near(At(16, 16), Color::green()));

    // Turned away from the camera it is culled, unless double-sided.
    Matrix4x4 away = Matrix4x4::TRS({0, 0, 3}, Quaternion::Euler(0, 180, 0), Vector3::one());
    device->BeginFrame(32, 32);
    device->Clear(Color::black());
    device->DrawMesh(quad, away, view, proj, near, {});
    device->EndFrame();
    Read();
    EXPECT_TRUE(Near(At(16, 16), Color::black()));
    near.doubleSided = true;
    device->BeginFrame(32, 32);
    device->Clear(Color::black());
    device->DrawMesh(quad, away, view, proj, near, {});
    device->EndFrame();
    Read();
    EXPECT_TRUE(Near(At(16, 16), Color::green()));
}

TEST_F(GLTest, LightingFollowsTheLightDirection) {
    Mesh quad = Mesh::Quad(4, 4);  // faces -z, towards the camera
    Matrix4x4 proj = Matrix4x4::Perspective(60, 1, 0.1f, 50), model = Matrix4x4::Translate({0, 0, 3});
    MaterialParams m;
    m.color = Color::white();
    DirectionalLight light;
    light.ambient = Color(0.2f, 0.2f, 0.2f);
    light.intensity = 0.8f;
    // Draws one frame with the light coming from dir and returns the red at the centre. The
    // surface is white, so the value is the brightness itself: ambient plus intensity times the
    // cosine between light and face.
    auto shade = [&](Vector3 dir) {
        light.direction = dir;
        device->BeginFrame(8, 8);
        device->Clear(Color::black());
        device->DrawMesh(quad, model, Matrix4x4::identity(), proj, m, light);
        device->EndFrame();
        Read();
        return At(4, 4).r;
    };
    EXPECT_NEAR(shade(Vector3::forward()), 1.0f, 0.02f);  // straight onto the face
    EXPECT_NEAR(shade(Vector3::back()), 0.2f, 0.02f);     // from behind: ambient only
    // The direction has length 1.41 and has to be normalised first. At 45 degrees the result is
    // 0.2 + 0.8 * 0.7071, about 0.77; used as it stands, the vector would give 1.0.
    EXPECT_NEAR(shade(Vector3(1, 0, 1)), 0.2f + 0.8f * 0.7071f, 0.02f);
    m.lit = false;
    EXPECT_NEAR(shade(Vector3::back()), 1.0f, 0.02f);
}

TEST_F(GLTest, ChangedTexturesUploadAgainAndDeadResourcesAreFreed) {
    const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
    auto tex = Texture::FromPixels(1, 1, red, 4);
    auto frame = [&] {
        device->BeginFrame(8, 8);
        device->DrawQuad(Rect(0, 0, 8, 8), kFull, tex.get(), Color::white());
        device->EndFrame();
        Read();
    };
    frame();
    EXPECT_TRUE(Near(At(4, 4), Color::red()));
    // The texture object stays the same and only its pixels change, so a copy looked up by address
    // alone would still draw red.
    tex->SetPixels(1, 1, green, 4);
    frame();
    EXPECT_TRUE(Near(At(4, 4), Color::green()));

    // Starting counts, since the device may already hold other resources, such as tex. The checks
    // below compare against these, not against zero.
    size_t meshes = device->CachedMeshCount(), textures = device->CachedTextureCount();
    {
        Mesh temp = Mesh::Box();
        auto temptex = Texture::FromPixels(1, 1, red, 4);
        MaterialParams m;
        m.texture = temptex.get();
        device->BeginFrame(8, 8);
        device->DrawMesh(temp, Matrix4x4::identity(), Matrix4x4::identity(), Matrix4x4::identity(), m, {});
        device->EndFrame();
        EXPECT_EQ(device->CachedMeshCount(), meshes + 1);
        EXPECT_EQ(device->CachedTextureCount(), textures + 1);
    }
    // The mesh and texture died with the block above. An empty frame is enough for the device to
    // drop its copies; nothing has to be drawn.
    device->BeginFrame(8, 8);
    device->EndFrame();
    EXPECT_EQ(device->CachedMeshCount(), meshes);
    EXPECT_EQ(device->CachedTextureCount(), textures);
}

// An atlas page gains a glyph at a time: the device uploads the rows written since its copy, or
// the whole image when the size changed or more writes went by than the texture keeps.
TEST(Texture, SaysWhichRowsChangedSinceAVersion) {
    std::vector<uint8_t> clear(4 * 8 * 4, 0);
    const uint8_t px[8] = {255, 255, 255, 255, 255, 255, 255, 255};
    Texture t(4, 8, clear.data(), clear.size());
    int b = -1, e = -1;
    EXPECT_FALSE(t.ChangedRowsSince(0, b, e));  // never uploaded
    uint64_t v0 = t.Version();
    ASSERT_TRUE(t.ChangedRowsSince(v0, b, e));
    // Begin and end form a half-open range, so equal values mean no rows to upload.
    EXPECT_EQ(b, e);  // nothing changed
    t.WriteRegion(1, 2, 2, 1, px);
    uint64_t v1 = t.Version();
    t.WriteRegion(0, 6, 1, 2, px);
    t.WriteRegion(0, -4, 1, 2, px);  // wholly outside: no change
    ASSERT_TRUE(t.ChangedRowsSince(v0, b, e));
    // The two writes touched row 2 and rows 6 to 7. The answer is one range around both, 2 up to
    // 8, although rows 3 to 5 did not change.
    EXPECT_EQ(b, 2);
    EXPECT_EQ(e, 8);
    ASSERT_TRUE(t.ChangedRowsSince(v1, b, e));
    EXPECT_EQ(b, 6);
    for (int i = 0; i < 70; ++i) t.WriteRegion(0, 0, 1, 1, px);
    // False tells the caller to upload the whole image: 70 writes are more than the texture
    // remembers, so it can no longer name the rows.
    EXPECT_FALSE(t.ChangedRowsSince(v1, b, e));  // further back than kept
    uint64_t v2 = t.Version();
    t.Resize(8, 8);
    EXPECT_FALSE(t.ChangedRowsSince(v2, b, e));
}

TEST_F(GLTest, RegionWritesReachTheUploadedTexture) {
    const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255}, blue[4] = {0, 0, 255, 255};
    std::vector<uint8_t> px;
    for (int i = 0; i < 4; ++i) px.insert(px.end(), red, red + 4);
    auto tex = Texture::FromPixels(2, 2, px);
    // Without smoothing each of the four texels fills an exact 4 by 4 block of the frame, so
    // colours can be compared directly.
    tex->filter = TextureFilter::Nearest;
    auto frame = [&] {
        device->BeginFrame(8, 8);
        device->DrawQuad(Rect(0, 0, 8, 8), kFull, tex.get(), Color::white());
        device->EndFrame();
        Read();
    };
    frame();
    // Image rows run downwards while frame rows run upwards. Texel (1, 1) therefore fills x 4 to 7
    // and y 0 to 3, where pixel (6, 2) lies.
    tex->WriteRegion(1, 1, 1, 1, green);  // the picture's lower right
    frame();
    EXPECT_TRUE(Near(At(6, 2), Color::green()));
    for (auto [x, y] : {std::pair{2, 2}, {2, 6}, {6, 6}}) EXPECT_TRUE(Near(At(x, y), Color::red())) << x << "," << y;
    // The last write has i = 69, which is odd, so the top-left texel ends up blue. The green
    // written earlier must survive the full upload.
    for (int i = 0; i < 70; ++i) tex->WriteRegion(0, 0, 1, 1, i % 2 ? blue : green);  // the whole image again
    frame();
    EXPECT_TRUE(Near(At(2, 6), Color::blue()));
    EXPECT_TRUE(Near(At(6, 2), Color::green()));
}

TEST_F(GLTest, BadMeshesAreRefusedNotDrawn) {
    Mesh bad = Mesh::Quad();
    // Far beyond the quad's few vertices, so drawing it would read outside the vertex data.
    bad.indices[1] = 1000;
    // The log keeps a running total, so the check compares with the count before the draw.
    int errors = Log::ErrorCount();
    device->BeginFrame(8, 8);
    device->Clear(Color::black());
    MaterialParams m;
    m.lit = false;
    device->DrawMesh(bad, Matrix4x4::identity(), Matrix4x4::identity(), Matrix4x4::identity(), m, {});
    device->EndFrame();
    Read();
    EXPECT_GT(Log::ErrorCount(), errors);
    EXPECT_TRUE(Near(At(4, 4), Color::black()));
    EXPECT_EQ(device->DrawCount(), 1);
}

TEST_F(GLTest, ParticlesDrawWhereTheyAre) {
    ParticleSettings s;
    // With no speed the particles stay at the emitter, and equal start and end values keep size
    // and colour the same at any age.
    s.speed = 0;
    s.startSize = s.endSize = 1.0f;
    s.startColor = s.endColor = Color::Hex(0xFFB300);
    ParticleEmitter e(s);
    // At distance 4 a 60 degree view is about 4.6 units across, so a particle of size 1 covers the
    // centre and leaves the corners black.
    e.position = {0, 0, 4};
    e.Burst(3);
    Matrix4x4 proj = Matrix4x4::Perspective(60, 1, 0.1f, 50);
    device->BeginFrame(32, 32);
    device->Clear(Color::black());
    device->DrawParticles(e, Matrix4x4::identity(), proj);
    device->EndFrame();
    Read();
    EXPECT_TRUE(Near(At(16, 16), Color::Hex(0xFFB300)));
    EXPECT_TRUE(Near(At(1, 1), Color::black()));
}

TEST_F(GLTest, ScreenshotsRoundTripThroughPng) {
    device->BeginFrame(20, 10);
    device->Clear(Color::black());
    device->DrawQuad(Rect(0, 5, 10, 5), kFull, nullptr, Color::red());  // top-left quarter
    device->EndFrame();
    Read();
    std::string path = std::string(ARENA_BINARY_DIR) + "/render_roundtrip.png";
    // The frame is read with y upwards but a PNG starts at its top row. The red quarter is at the
    // top left so that a picture saved upside down would show.
    ASSERT_TRUE(SavePng(path, width, height, pixels));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(data[0], 255);  // the first pixel of the file is the top-left one
    EXPECT_EQ(data[1], 0);
    // Red channel of the last pixel, row 9 and column 19 of the file, which is the black bottom
    // right.
    EXPECT_EQ(data[(9 * 20 + 19) * 4], 0);
    stbi_image_free(data);
    std::remove(path.c_str());
    EXPECT_FALSE(SavePng(path, 4, 4, pixels));  // size does not match the buffer
    EXPECT_FALSE(SavePng("/nonexistent/dir/x.png", width, height, pixels));
}

TEST(Window, OffscreenWindowsComeAndGoAndAutoWorksWithoutADisplay) {
    // With both variables gone, Auto has no display to open a window on and must still produce a
    // usable one.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    for (WindowMode mode : {WindowMode::Offscreen, WindowMode::Auto}) {
        WindowOptions o;
        o.mode = mode;
        o.width = 40;
        o.height = 30;
        auto w = Window::Create(o);
        ASSERT_NE(w, nullptr) << Window::LastError();
        EXPECT_EQ(w->DrawableWidth(), 40);
        // Declared after the window, so each pass destroys the device while its window still
        // exists.
        auto d = GLRenderDevice::Create(*w);
        ASSERT_NE(d, nullptr);
        d->BeginFrame(w->DrawableWidth(), w->DrawableHeight());
        d->Clear(Color::green());
        d->EndFrame();
        std::vector<uint8_t> px;
        int pw = 0, ph = 0;
        ASSERT_TRUE(d->ReadPixels(px, pw, ph));
        EXPECT_EQ(px[1], 255);
    }
    // The same shaders build and draw on GLES 3, the phone's API.
    WindowOptions es;
    es.mode = WindowMode::Offscreen;
    es.preferGles = true;
    auto w = Window::Create(es);
    ASSERT_NE(w, nullptr) << Window::LastError();
    EXPECT_TRUE(w->IsGles()) << w->GLVersion();
    auto esDevice = GLRenderDevice::Create(*w);
    ASSERT_NE(esDevice, nullptr);
    Mesh box = Mesh::Box();
    MaterialParams m;
    m.color = Color::red();
    esDevice->BeginFrame(16, 16);
    esDevice->Clear(Color::black());
    esDevice->DrawMesh(box, Matrix4x4::Translate({0, 0, 3}), Matrix4x4::identity(), Matrix4x4::Perspective(60, 1, 0.1f, 10), m, {});
    esDevice->DrawQuad(Rect(0, 0, 4, 4), kFull, nullptr, Color::green());
    esDevice->EndFrame();
    std::vector<uint8_t> px;
    int pw = 0, ph = 0;
    ASSERT_TRUE(esDevice->ReadPixels(px, pw, ph));
    // The buffer holds the top row first while y counts from the bottom, so the row is flipped. In
    // a 16 by 16 frame, (1, 1) is row 14, at byte (14 * 16 + 1) * 4 = 900.
    auto at = [&](int x, int y) { return &px[(size_t(ph - 1 - y) * pw + x) * 4]; };
    // The box is lit, so its red depends on the shading and gets only a lower bound. Green must be
    // exactly 0 under any white light.
    EXPECT_GT(at(8, 8)[0], 100);
    EXPECT_EQ(at(8, 8)[1], 0);
    EXPECT_EQ(at(1, 1)[1], 255);
    // The device goes first because its GL objects belong to the window's context.
    esDevice.reset();
    w.reset();

    // The shared test context still works afterwards.
    Window* shared = OffscreenWindow();
    ASSERT_NE(shared, nullptr);
    auto d = GLRenderDevice::Create(*shared);
    ASSERT_NE(d, nullptr);
}

}  // namespace
