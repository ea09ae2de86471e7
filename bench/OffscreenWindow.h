#pragma once
// The offscreen GL set-up the drawing benchmarks share: one Mesa window for the process, and a
// world's frame drawn on it at the 375x667 window size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/GLApi.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"

// The one offscreen window (Mesa); null when there is no context.
inline engine::Window* SharedOffscreenWindow() {
    static engine::Window* w = [] {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        engine::WindowOptions o;
        o.mode = engine::WindowMode::Offscreen;
        return engine::Window::Create(o).release();  // kept: Mesa unloads badly at exit
    }();
    return w;
}

// A GL device on the shared window, preferences in memory, the 375x667 window size and the text
// measurer of the real fonts. Skips the benchmark when there is no GL context (check ok()).
class OffscreenFrames {
public:
    explicit OffscreenFrames(benchmark::State& state) : window_(SharedOffscreenWindow()) {
        if (!window_) {
            state.SkipWithError("no offscreen GL context");
            return;
        }
        device_ = engine::GLRenderDevice::Create(*window_);
        store_ = engine::PreferenceStore::Memory();
        engine::PlayerPrefs::SetStore(store_.get());
        engine::Screen::SetSize(375, 667);
        engine::FontTextMeasurer::Install();
    }
    ~OffscreenFrames() {
        if (store_) engine::PlayerPrefs::SetStore(nullptr);
    }
    OffscreenFrames(const OffscreenFrames&) = delete;
    OffscreenFrames& operator=(const OffscreenFrames&) = delete;

    bool ok() const { return device_ != nullptr; }
    engine::GLRenderDevice& device() { return *device_; }

    // Draws the world's frames through a scene renderer on this device.
    void Install(engine::World& world) {
        renderer_ = std::make_unique<engine::SceneRenderer>(*device_);
        renderer_->Install(world);
    }
    // One frame of 1/60 s, finished on the GPU as a swap would wait for it.
    void Frame(engine::World& world) {
        world.Frame(1.0f / 60);
        window_->Gl().Finish();
    }

private:
    engine::Window* window_;
    std::unique_ptr<engine::GLRenderDevice> device_;
    std::unique_ptr<engine::PreferenceStore> store_;
    std::unique_ptr<engine::SceneRenderer> renderer_;
};
