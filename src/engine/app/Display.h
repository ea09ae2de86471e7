#pragma once
// What the app shows frames on: a window (or an offscreen GL context when there is no display or
// only a screenshot is wanted) with the GL renderer, or the null renderer headless; plus the
// pump that turns SDL events into engine input.
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"

namespace engine {

class RenderDevice;
class SceneRenderer;
class Window;
class World;

class Display {
public:
    // pixels: real pixels are wanted (a window run, or a screenshot).
    Display(const AppOptions& options, bool pixels);
    ~Display();

    bool hasPixels() const { return window_ != nullptr; }
    bool onScreen() const;
    // Swapping waits for the display's refresh, so the loop need not sleep.
    bool vsync() const { return vsync_; }
    SceneRenderer& renderer() { return *renderer_; }
    RenderDevice& device() { return *device_; }
    Window* window() const { return window_.get(); }

    // Keeps the engine Screen at the frame size; call before each frame.
    void UpdateScreenSize();
    // Moves pending window events into engine::Input; false when the window asked to close.
    bool PumpEvents();

private:
    const AppOptions& options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<SceneRenderer> renderer_;
    bool vsync_ = false;
    int fingers_[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // SDL finger id by pointer id
    long long fingerIds_[10] = {0};
};

}  // namespace engine
