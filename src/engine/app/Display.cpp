/*
 * Chooses the surface frames are drawn on, builds the renderer over it and feeds SDL events to the
 * engine. A window or GL device that cannot be made leaves the null device in its place, so the
 * renderer exists in every case. App::Main updates the screen size, pumps events and then runs the
 * world's frame, in that order, so input is queued before the frame that uses it.
 */
#include "engine/app/Display.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/SdlLibrary.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"

namespace engine {

namespace {
// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// Hands an https address to the desktop's opener, started directly (no shell sees the text).
void OpenInBrowser(const std::string& url) {
    if (url.rfind("https://", 0) != 0) {
        Log::Warn("open url: only https addresses are opened: ", url);
        return;
    }
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    // posix_spawnp searches PATH and returns an error number rather than setting errno; zero means
    // the child was started.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warn("open url: xdg-open could not be started");
        return;
    }
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reap it without holding the frame
}

// Gives the lower-case names key input uses, such as "return" or "left shift". The cast to
// unsigned char matters because tolower is undefined for negative values, which bytes of non-ASCII
// names can be.
std::string KeyName(SDL_Keycode key) {
    std::string n = Sdl().SDL_GetKeyName(key);
    for (char& c : n) c = char(std::tolower(static_cast<unsigned char>(c)));
    return n;
}
}  // namespace

// Keeps a reference to the options, which must outlive this object. The order is fixed: the device
// needs the window's context and the renderer needs the device.
Display::Display(const AppOptions& o, bool pixels) : options_(o) {
    if (pixels) {
        WindowOptions wo;
        wo.width = o.windowWidth;
        wo.height = o.windowHeight;
        wo.title = "Ring Rumble";
        // Headless with a screenshot still steps fixed frames; only the pixels are real.
        wo.mode = o.headless || !HasDisplay() ? WindowMode::Offscreen : WindowMode::Auto;
        window_ = Window::Create(wo);
        if (window_) {
            device_ = GLRenderDevice::Create(*window_);
            // A window without a working device is dropped, so hasPixels() tells whether real
            // drawing is possible.
            if (!device_) window_.reset();
        }
        if (!window_) Log::Error("Display: no GL context (", Window::LastError(), "); drawing nothing");
    }
    // Covers both a run that asked for no pixels and one whose window or device failed.
    if (!device_) device_ = std::make_unique<NullRenderDevice>();
    renderer_ = std::make_unique<SceneRenderer>(*device_);
    if (onScreen()) {
        Application::SetUrlOpener(OpenInBrowser);
        // A non-zero interval makes the swap itself wait for the refresh, and App::Main then skips
        // its own sleep.
        vsync_ = Sdl().SDL_GL_GetSwapInterval() != 0;
        renderer_->afterFrame = [this] { window_->Swap(); };
    }
    // Sets the size before the first scene is loaded, so its layout starts from the real frame.
    UpdateScreenSize();
}

// Tears down in the reverse of the building order, since the renderer refers to the device.
Display::~Display() {
    renderer_.reset();
    device_.reset();  // before the context it lives in
    window_.reset();
}

bool Display::onScreen() const { return window_ && !window_->IsOffscreen(); }

// Without a window the requested size stands in, 375 by 667 by default. SetSize is called when a
// dimension differs, not on every frame.
void Display::UpdateScreenSize() {
    int w = window_ ? window_->DrawableWidth() : options_.windowWidth;
    int h = window_ ? window_->DrawableHeight() : options_.windowHeight;
    if (w != Screen::width() || h != Screen::height()) Screen::SetSize(w, h);
}

// A close request does not end the loop early: the events queued behind it are still delivered
// before false is returned.
bool Display::PumpEvents() {
    if (!onScreen()) return true;
    bool open = true;
    // SDL reports window points, y down; the engine takes frame pixels, y up.
    float sx = float(window_->DrawableWidth()) / float(std::max(1, window_->Width()));
    // The max keeps a window reported as zero points high from dividing by zero.
    float sy = float(window_->DrawableHeight()) / float(std::max(1, window_->Height()));
    float fh = float(window_->DrawableHeight());
    // With a 375x667 point window drawn at 750x1334 pixels the scale is 2, so a click at (100, 50)
    // becomes (200, 1234).
    auto point = [&](float x, float y) { return Vector2(x * sx, fh - y * sy); };
    // Maps SDL's arbitrary finger ids to pointer slots 0 to 9. A known finger keeps its slot, and
    // a new one gets the lowest free slot when allocate is set. The result is -1 for a move or
    // release of an unknown finger and for an eleventh finger, and the caller drops the event.
    auto fingerPointer = [&](SDL_FingerID id, bool allocate) -> int {
        for (int i = 0; i < 10; ++i)
            if (fingers_[i] >= 0 && fingerIds_[i] == (long long)id) return i;
        if (!allocate) return -1;
        for (int i = 0; i < 10; ++i)
            if (fingers_[i] < 0) {
                fingers_[i] = 1;
                fingerIds_[i] = (long long)id;
                return i;
            }
        return -1;
    };
    SDL_Event e;
    while (Sdl().SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                // Focus stands for the phone's foreground: losing it is going to the background.
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocused(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocused(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events too; their mouse copies would press twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                // The mouse acts as pointer 0.
                Input::InjectPointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                     point(float(e.button.x), float(e.button.y)), 0);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::InjectPointer(PointerPhase::Move, point(float(e.motion.x), float(e.motion.y)), 0);
                break;
            case SDL_MOUSEWHEEL: Input::InjectScroll(Vector2(float(e.wheel.x), float(e.wheel.y))); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int id = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                // Finger positions arrive as fractions of the window, so they scale by the pixel
                // size directly rather than through point(). On a frame 1334 pixels high, 0.25
                // from the top becomes 1000.5 from the bottom.
                Vector2 p(e.tfinger.x * float(window_->DrawableWidth()), fh - e.tfinger.y * fh);
                PointerPhase ph = e.type == SDL_FINGERDOWN ? PointerPhase::Down : e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
                Input::InjectPointer(ph, p, id);
                // Freed after the release is injected, so the id was still this finger's when it
                // was sent.
                if (ph == PointerPhase::Up) fingers_[id] = -1;
                break;
            }
            case SDL_KEYDOWN:
                // Repeats are dropped, so a held key counts as one press.
                if (!e.key.repeat) Input::InjectKey(KeyName(e.key.keysym.sym), true);
                break;
            case SDL_KEYUP: Input::InjectKey(KeyName(e.key.keysym.sym), false); break;
            case SDL_TEXTINPUT: Input::InjectText(e.text.text); break;
            default: break;
        }
    }
    return open;
}

}  // namespace engine
