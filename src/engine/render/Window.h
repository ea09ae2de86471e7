#pragma once
// The game's window and its OpenGL context.
//
// On screen: an SDL2 window (375x667 portrait by default, resizable, high-DPI aware) with an
// OpenGL 3.3 core context, or GLES 3.0 where core GL is not offered.
// Offscreen: no window at all, only an EGL context (Mesa's surfaceless platform, else the default
// display with a small pbuffer). The render device then draws into its own framebuffer object, so
// screenshots and tests work on machines without a display.
//
// Event pumping belongs to the input layer; it reaches SDL through NativeWindow().
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

namespace gl { struct Api; }

enum class WindowMode {
    Auto,       // on screen when a display answers, otherwise offscreen
    OnScreen,
    Offscreen,
};

struct WindowOptions {
    int width = 375;   // window size in screen points; offscreen: framebuffer pixels
    int height = 667;
    std::string title = "Arena";
    WindowMode mode = WindowMode::Auto;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    bool preferGles = false;  // try GLES 3 before desktop GL (as a phone would have it)
};

class Window {
public:
    // Nothing (and the reason in Log and LastError()) when no context could be made.
    static std::unique_ptr<Window> Create(const WindowOptions& options = {});
    static const std::string& LastError();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool IsOffscreen() const { return offscreen_; }
    bool IsGles() const { return gles_; }
    // The context's GL_VERSION and GL_RENDERER, e.g. "4.5 (Core Profile) Mesa 22.3.6 / llvmpipe".
    const std::string& GLVersion() const { return glVersion_; }

    // Window size in screen points and the drawable size in pixels (larger on high-DPI screens).
    // Offscreen both are the framebuffer size. Call again after a resize event.
    int Width() const;
    int Height() const;
    int DrawableWidth() const;
    int DrawableHeight() const;
    void SetSize(int width, int height);

    void MakeCurrent();
    // Shows the frame on screen; a no-op offscreen.
    void Swap();

    // Null offscreen.
    SDL_Window* NativeWindow() const { return window_; }
    const gl::Api& Gl() const { return *api_; }

private:
    Window();
    bool CreateOnScreen(const WindowOptions& options);
    bool CreateOffscreen(const WindowOptions& options);

    SDL_Window* window_ = nullptr;
    void* sdlContext_ = nullptr;
    void* eglDisplay_ = nullptr;
    void* eglContext_ = nullptr;
    void* eglSurface_ = nullptr;
    bool offscreen_ = false;
    bool gles_ = false;
    bool sdlVideoInit_ = false;
    int width_ = 0, height_ = 0;
    std::string glVersion_;
    std::unique_ptr<gl::Api> api_;
};

}  // namespace engine
