#pragma once
// Offscreen pictures of a headless world, written to ARENA_SHOT_DIR when set, else beside the
// other pictures of the build (build dir/shots).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/app/AppOptions.h"
#include "engine/app/Display.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/SceneRenderer.h"

inline std::string ShotDir() {
    const char* env = std::getenv("ARENA_SHOT_DIR");
    std::string dir = env ? env : std::string(ARENA_BINARY_DIR) + "/shots";
    std::filesystem::create_directories(dir);
    return dir;
}

inline engine::AppOptions HeadlessShotOptions(const std::string& screenshot = "") {
    engine::AppOptions o;
    o.headless = true;
    o.screenshot = screenshot;
    return o;
}

inline engine::AppOptions HeadlessShotOptions(int width, int height) {
    engine::AppOptions o = HeadlessShotOptions();
    o.windowWidth = width;
    o.windowHeight = height;
    return o;
}

// Renders world offscreen at the default window size, or at the size of the options given.
class OffscreenShot {
public:
    explicit OffscreenShot(engine::World& world, const std::string& screenshot = "")
        : OffscreenShot(world, HeadlessShotOptions(screenshot)) {}
    OffscreenShot(engine::World& world, engine::AppOptions o) : options(std::move(o)), display(options, true) {
        engine::FontTextMeasurer::Install();
        display.renderer().Install(world);
        display.UpdateScreenSize();
    }
    // Renders the current state and writes it to path.
    bool Save(const std::string& path) {
        display.renderer().afterFrame = nullptr;
        display.renderer().Render(engine::Screen::width(), engine::Screen::height());
        return display.renderer().SaveLastFrame(path);
    }

    engine::AppOptions options;
    engine::Display display;
};
