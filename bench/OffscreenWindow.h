#pragma once
// The one offscreen GL window (Mesa) the drawing benchmarks share; null when there is no context.
#include <cstdlib>

#include "engine/render/Window.h"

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
