#pragma once
// The reference scene the render tests check and the render benchmark times: a perspective
// camera over a lit box on a sand ring above the water, then a 2D layer with an image, a loading
// bar filled to one half and two texts, one with a coloured markup run.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace arena_test {

using namespace engine;

struct RenderTestScene {
    // Reference sizes at 375x667; everything 2D scales with the frame width.
    static constexpr float kRefWidth = 375.0f;

    Mesh water = Mesh::Plane(40, 40, 8, 8);
    Mesh ring = Mesh::Ring(2.5f, 4.0f, 0.6f, 64);
    Mesh box = Mesh::Box({1.2f, 1.2f, 1.2f});
    Matrix4x4 waterModel = Matrix4x4::Translate({0, 0, 0});
    Matrix4x4 ringModel = Matrix4x4::Translate({0, 0.6f, 0});
    Matrix4x4 boxModel = Matrix4x4::TRS({0, 1.5f, 0}, Quaternion::Euler(0, 30, 0), Vector3::one());
    Color waterColor = Color::Hex(0x1E6FD9), ringColor = Color::Hex(0xF2D27A), boxColor = Color::Hex(0xE53935);
    Color sky = Color::Hex(0x8FD3FF);
    DirectionalLight light;

    // The image: top half green, bottom half magenta, so its orientation shows.
    std::shared_ptr<Texture> image;
    Color barBack = Color::Hex(0x33415C), barFill = Color::Hex(0x2ECC71);
    Color amber = Color::Hex(0xFFB300), red = Color::Hex(0xFF3B30);
    std::string latin = "LOADING <color=\"#FFB300\">...</color>";
    std::string chinese = "<color=#FF3B30>\xE5\x8A\xA0\xE8\xBD\xBD</color>\xE4\xB8\xAD";  // 加载 in red, then 中

    // Filled in by Layout for the frame size.
    int width = 0, height = 0;
    Matrix4x4 view, proj;
    Rect imageRect, barRect, fillRect, latinRect, chineseRect;
    TextLayout latinLayout, chineseLayout;

    RenderTestScene() {
        std::vector<uint8_t> px(16 * 16 * 4);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                uint8_t* p = &px[(y * 16 + x) * 4];
                bool top = y < 8;
                p[0] = top ? 0 : 255;
                p[1] = top ? 255 : 0;
                p[2] = top ? 0 : 255;
                p[3] = 255;
            }
        image = Texture::FromPixels(16, 16, px);
        image->filter = TextureFilter::Nearest;
    }

    void Layout(int w, int h, Font* font) {
        width = w;
        height = h;
        float s = float(w) / kRefWidth;
        Vector3 eye{0, 7, -8};
        Matrix4x4 camera = Matrix4x4::TRS(eye, Quaternion::LookRotation(Vector3(0, 1.2f, 0) - eye), Vector3::one());
        view = camera.inverse();
        proj = Matrix4x4::Perspective(60, float(w) / float(h), 0.3f, 100);
        imageRect = Rect(20 * s, float(h) - 100 * s, 80 * s, 80 * s);
        barRect = Rect(37 * s, 120 * s, 300 * s, 24 * s);
        fillRect = Rect(barRect.x, barRect.y, barRect.width * 0.5f, barRect.height);
        latinRect = Rect(20 * s, 60 * s, 335 * s, 50 * s);
        chineseRect = Rect(20 * s, 10 * s, 335 * s, 50 * s);
        TextStyle style;
        style.size = int(28 * s);
        style.horizontal = HorizontalAlign::Center;
        style.vertical = VerticalAlign::Middle;
        latinLayout = TextLayout::Build(font, latin, latinRect, style);
        chineseLayout = TextLayout::Build(font, chinese, chineseRect, style);
    }

    void Draw(RenderDevice& d) const {
        d.BeginFrame(width, height);
        d.SetViewport(Rect(0, 0, float(width), float(height)));
        d.Clear(sky);
        MaterialParams m;
        m.color = waterColor;
        d.DrawMesh(water, waterModel, view, proj, m, light);
        m.color = ringColor;
        d.DrawMesh(ring, ringModel, view, proj, m, light);
        m.color = boxColor;
        d.DrawMesh(box, boxModel, view, proj, m, light);

        d.DrawQuad(imageRect, Rect(0, 0, 1, 1), image.get(), Color::white());
        d.DrawQuad(barRect, Rect(0, 0, 1, 1), nullptr, barBack);
        d.DrawQuad(fillRect, Rect(0, 0, 1, 1), nullptr, barFill);
        d.DrawText(latinLayout);
        d.DrawText(chineseLayout);
        d.EndFrame();
    }
};

}  // namespace arena_test
