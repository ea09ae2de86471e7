#pragma once
// One offscreen GL context shared by the render tests, made with no display set, as on CI.
// When it cannot be made the tests fail with the reason instead of skipping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/GLRenderDevice.h"
#include "engine/render/Window.h"

namespace arena_test {

inline engine::Window* OffscreenWindow() {
    // Kept for the whole run and never torn down: unloading Mesa's driver at exit would leave its
    // allocations unowned and the leak checker would report them.
    static engine::Window* window = [] {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        engine::WindowOptions o;
        o.mode = engine::WindowMode::Offscreen;
        return engine::Window::Create(o).release();
    }();
    return window;
}

class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = OffscreenWindow();
        ASSERT_NE(window, nullptr) << "offscreen GL context failed: " << engine::Window::LastError();
        device = engine::GLRenderDevice::Create(*window);
        ASSERT_NE(device, nullptr) << "GL render device failed to start (shaders?)";
    }

    // Pixel at (x, y) in frame pixels with y up, from the last ReadPixels.
    engine::Color At(int x, int y) const {
        int row = height - 1 - y;
        const uint8_t* p = &pixels[(size_t(row) * width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    void Read() { ASSERT_TRUE(device->ReadPixels(pixels, width, height)); }

    static bool Near(engine::Color a, engine::Color b, float tol = 0.04f) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }

    engine::Window* window = nullptr;
    std::unique_ptr<engine::GLRenderDevice> device;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

}  // namespace arena_test
