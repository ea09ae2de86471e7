/*
 * Sends one frame of mixed draws to a device that counts and records them instead of rendering,
 * then begins a second frame to see which state is reset and which is kept.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/text/TextLayout.h"

using namespace engine;

TEST(NullRenderDevice, CountsDrawsRecordsQuadsAndHasNoPixels) {
    NullRenderDevice d;
    Mesh box = Mesh::Box();
    d.BeginFrame(375, 667);
    d.DrawMesh(box, Matrix4x4::identity(), Matrix4x4::identity(), Matrix4x4::identity(), {}, {});
    d.PushClip(Rect(0, 0, 100, 100));
    d.PushClip(Rect(50, 50, 100, 100));
    EXPECT_EQ(d.ClipDepth(), 2);
    d.DrawQuad(Rect(10, 20, 30, 40), Rect(0, 0, 1, 1), nullptr, Color::red());
    d.PopClip();
    d.PopClip();
    d.PopClip();  // one too many: ignored
    // The clip stack is empty again, so this quad is recorded as unclipped, with its rectangle
    // already moved by the matrix from x = 0 to x = 100.
    d.DrawQuad(Matrix4x4::Translate({100, 0, 0}), Rect(0, 0, 10, 10), Rect(0, 0, 1, 1), nullptr, Color::white());
    TextStyle s;
    d.DrawText(TextLayout::Build(nullptr, "no font, nothing drawn", Rect(0, 0, 300, 50), s));
    ParticleEmitter e;
    e.Burst(5);
    d.DrawParticles(e, Matrix4x4::identity(), Matrix4x4::identity());
    d.EndFrame();

    // The box and the particles count as one mesh draw each. The text adds nothing, so the total
    // is 2 + 2 = 4.
    EXPECT_EQ(d.Stats().meshes, 2);
    EXPECT_EQ(d.Stats().quads, 2);
    EXPECT_EQ(d.DrawCount(), 4);
    ASSERT_EQ(d.Quads().size(), 2u);
    EXPECT_TRUE(d.Quads()[0].clipped);
    EXPECT_FALSE(d.Quads()[1].clipped);
    EXPECT_EQ(d.Quads()[1].rect, Rect(100, 0, 10, 10));
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_FALSE(d.ReadPixels(px, w, h));

    d.BeginFrame(10, 10);
    EXPECT_EQ(d.DrawCount(), 0);
    EXPECT_EQ(d.ClipDepth(), 0);
    // Two frames have begun but only one has ended, so the open frame is not counted.
    EXPECT_EQ(d.FrameCount(), 1);
}
