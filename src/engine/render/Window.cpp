/*
 * Creates an OpenGL context, either with an SDL window or with EGL alone, and releases it again.
 * Create picks the path from the mode; both paths try desktop GL and GLES in the preferred order,
 * and a try counts only once its context is current and the gl::Api table has loaded. What a
 * failed try made is undone before the next one starts. The handles left in the Window then steer
 * the rest: window_ selects SDL for sizes, swapping and MakeCurrent, while eglContext_ marks the
 * offscreen case.
 */
#include "engine/render/Window.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SdlLibrary.h"
#include "engine/core/SharedLibrary.h"
#include "engine/render/GLApi.h"

namespace engine {

namespace {

// The latest failure, shared by all windows. Success does not clear it, so a first try that failed
// leaves its text behind even when the second one worked; read it after Create returned null.
std::string g_lastError;

// One list, expanded twice: in EglApi to declare the members and in Egl() to bind them. A new EGL
// call needs its name added here.
#define ARENA_EGL_FUNCTIONS(X) X(eglGetProcAddress) X(eglQueryString) X(eglGetDisplay) X(eglInitialize) X(eglBindAPI) X(eglChooseConfig) X(eglCreateContext) X(eglCreatePbufferSurface) X(eglDestroyContext) X(eglMakeCurrent) X(eglDestroySurface)

// EGL, opened by the first offscreen context: a headless run without pixels never loads it.
struct EglApi {
    ARENA_EGL_FUNCTIONS(ARENA_LIBRARY_FUNCTION)
    bool ok = false;
};

// The library and its table are function-local statics, so loading is tried once and the outcome,
// good or bad, stays for the process. Check ok before calling through the table.
const EglApi& Egl() {
    static const EglApi api = [] {
        static SharedLibrary lib("libEGL.so.1", true);
        EglApi api;
        bool ok = lib.Open();
        if (ok) { ARENA_EGL_FUNCTIONS(ARENA_LIBRARY_BIND) }
        api.ok = ok;
        return api;
    }();
    return api;
}

void Fail(const std::string& message) {
    g_lastError = message;
    Log::Warn("Window: ", message);
}

void* SdlProc(const char* name) { return Sdl().SDL_GL_GetProcAddress(name); }
void* EglProc(const char* name) { return reinterpret_cast<void*>(Egl().eglGetProcAddress(name)); }


// The padding spaces make the match cover a whole name, so an extension that merely begins with
// the same text is not taken for it. EGL may return a null list, which counts as having no
// extensions.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    std::string s = std::string(" ") + list + " ";
    return s.find(std::string(" ") + name + " ") != std::string::npos;
}

// A desktop session to open a window on (or an explicit choice of SDL video driver).
bool HasDesktop() {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* s = std::getenv(v);
        // A variable that is set but empty counts as absent.
        if (s && *s) return true;
    }
    return false;
}

// SDL reports no driver (null) while its video part is not initialised; that gives false.
bool IsHeadlessDriver() {
    const char* d = Sdl().SDL_GetCurrentVideoDriver();
    return d && (std::string(d) == "offscreen" || std::string(d) == "dummy");
}

}  // namespace

const std::string& Window::LastError() { return g_lastError; }

Window::Window() : api_(std::make_unique<gl::Api>()) {}

// Auto can go through two Window objects: one for the on-screen attempt and, if that landed on a
// headless SDL driver, a fresh one for EGL. An explicit OnScreen keeps whatever driver SDL chose
// and has no offscreen fallback.
std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    // The constructor is private, which rules out make_unique here.
    std::unique_ptr<Window> w(new Window());
    w->width_ = options.width > 0 ? options.width : 375;
    w->height_ = options.height > 0 ? options.height : 667;
    bool ok = false;
    switch (options.mode) {
        case WindowMode::OnScreen: ok = w->CreateOnScreen(options); break;
        case WindowMode::Offscreen: ok = w->CreateOffscreen(options); break;
        case WindowMode::Auto:
            ok = HasDesktop() && w->CreateOnScreen(options);
            // SDL falls back to its own offscreen driver when no display answers; ours is sturdier.
            if (ok && IsHeadlessDriver()) {
                // Destroying the first object closes its SDL window, context and video subsystem
                // before EGL starts, and the new one begins with clean handles. The sizes have to
                // be filled in again.
                w.reset(new Window());
                w->width_ = options.width > 0 ? options.width : 375;
                w->height_ = options.height > 0 ? options.height : 667;
                ok = false;
            }
            if (!ok) {
                Log::Info("Window: no display, rendering offscreen");
                ok = w->CreateOffscreen(options);
            }
            break;
    }
    if (!ok) return nullptr;
    const gl::Api& gl = *w->api_;
    // Needs a current context, which both creation paths leave behind; a null answer from GL
    // becomes "?".
    auto str = [&](GLenum e) { const GLubyte* s = gl.GetString(e); return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?"); };
    w->glVersion_ = str(GL_VERSION) + " / " + str(GL_RENDERER);
    Log::Info("Window: ", w->offscreen_ ? "offscreen " : "", w->gles_ ? "GLES " : "GL ", w->glVersion_);
    return w;
}

bool Window::CreateOnScreen(const WindowOptions& o) {
    if (!Sdl().ok) {
        Fail("no SDL2 library (libsdl2-2.0-0) to open a window with");
        return false;
    }
    if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(std::string("SDL video: ") + Sdl().SDL_GetError());
        return false;
    }
    // Tells the destructor that one SDL_QuitSubSystem is owed for the successful init above.
    sdlVideoInit_ = true;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;

    struct Try { int profile, major, minor; bool gles; };
    Try tries[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
    if (o.preferGles) std::swap(tries[0], tries[1]);
    for (const Try& t : tries) {
        // SDL reads the GL attributes when it creates the window, so each try resets them, sets
        // its own and makes a new window rather than reusing the last.
        Sdl().SDL_GL_ResetAttributes();
        Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, t.profile);
        Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, t.major);
        Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, t.minor);
        Sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        Sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Sdl().SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window_ = Sdl().SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_, flags);
        if (!window_) {
            Fail(std::string("SDL window: ") + Sdl().SDL_GetError());
            continue;
        }
        sdlContext_ = Sdl().SDL_GL_CreateContext(window_);
        if (sdlContext_) {
            const char* missing = nullptr;
            // SDL_GL_CreateContext has made the context current, which looking up GL functions may
            // depend on.
            if (api_->Load(&SdlProc, &missing)) {
                gles_ = t.gles;
                // The result is ignored, so a driver that refuses the swap interval does not fail
                // the window.
                Sdl().SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
                return true;
            }
            Fail(std::string("missing GL function ") + missing);
            Sdl().SDL_GL_DeleteContext(sdlContext_);
            sdlContext_ = nullptr;
        } else {
            Fail(std::string("GL context: ") + Sdl().SDL_GetError());
        }
        Sdl().SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // Both tries failed: the subsystem is closed here and the flag cleared, so the destructor does
    // not close it a second time.
    Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdlVideoInit_ = false;
    return false;
}

bool Window::CreateOffscreen(const WindowOptions& o) {
    offscreen_ = true;
    if (!Egl().ok) {
        Fail("no EGL library (libegl1) for an offscreen context");
        return false;
    }
    // An extension function has to be fetched at run time. A non-null pointer does not prove
    // support, hence the check of the client extension string as well before it is called.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(Egl().eglGetProcAddress("eglGetPlatformDisplayEXT"));
    const char* clientExt = Egl().eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);

    // Surfaceless needs no display server and no device node; the default display is the fallback.
    std::vector<EGLDisplay> displays;
    if (getPlatformDisplay && HasExtension(clientExt, "EGL_MESA_platform_surfaceless"))
        displays.push_back(getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr));
    displays.push_back(Egl().eglGetDisplay(EGL_DEFAULT_DISPLAY));

    for (EGLDisplay dpy : displays) {
        if (dpy == EGL_NO_DISPLAY) continue;
        EGLint major = 0, minor = 0;
        // Displays stay initialised for the process: terminating one unloads Mesa's driver, whose
        // leftovers a leak checker then reports, and a later window would load it again.
        if (!Egl().eglInitialize(dpy, &major, &minor)) continue;
        bool surfaceless = HasExtension(Egl().eglQueryString(dpy, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");

        struct Try { EGLenum api; EGLint renderable; bool gles; };
        Try tries[] = {{EGL_OPENGL_API, EGL_OPENGL_BIT, false}, {EGL_OPENGL_ES_API, EGL_OPENGL_ES3_BIT, true}};
        if (o.preferGles) std::swap(tries[0], tries[1]);
        for (const Try& t : tries) {
            // Sets the API that eglCreateContext below works for, so it must come before it in
            // each try.
            if (!Egl().eglBindAPI(t.api)) continue;
            const EGLint cfgAttr[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, t.renderable,
                                      EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
            EGLConfig config = nullptr;
            EGLint count = 0;
            if (!Egl().eglChooseConfig(dpy, cfgAttr, &config, 1, &count) || count == 0) config = nullptr;
            // Without a config no pbuffer can be made, so going on makes sense only where a
            // context can be current with no surface.
            if (!config && !surfaceless) continue;
            const EGLint glAttr[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
            const EGLint esAttr[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
            EGLContext ctx = Egl().eglCreateContext(dpy, config, EGL_NO_CONTEXT, t.gles ? esAttr : glAttr);
            if (ctx == EGL_NO_CONTEXT) continue;
            EGLSurface surface = EGL_NO_SURFACE;
            // The pbuffer exists just to make the context current; its 16x16 size has nothing to
            // do with width_ and height_.
            if (!surfaceless) {
                const EGLint pbAttr[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
                surface = Egl().eglCreatePbufferSurface(dpy, config, pbAttr);
                if (surface == EGL_NO_SURFACE) {
                    Egl().eglDestroyContext(dpy, ctx);
                    continue;
                }
            }
            const char* missing = nullptr;
            // The context must be current before Load runs. If making it current fails, Load is
            // skipped and missing stays null, so no message is logged for this try.
            if (Egl().eglMakeCurrent(dpy, surface, surface, ctx) && api_->Load(&EglProc, &missing)) {
                eglDisplay_ = dpy;
                eglContext_ = ctx;
                eglSurface_ = surface;
                gles_ = t.gles;
                return true;
            }
            if (missing) Fail(std::string("missing GL function ") + missing);
            // Unbound first, because EGL puts off destroying a context while it is still current.
            Egl().eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (surface != EGL_NO_SURFACE) Egl().eglDestroySurface(dpy, surface);
            Egl().eglDestroyContext(dpy, ctx);
        }
    }
    // Replaces any earlier message in LastError(); the log still has the individual ones.
    Fail("no offscreen EGL context (is Mesa's libegl-mesa0 and libgl1-mesa-dri installed?)");
    return false;
}

// Works from the handles that are set, so it also suits a Window whose creation failed. Contexts
// go before the window and the window before the video subsystem. The EGL display is left
// initialised.
Window::~Window() {
    if (eglContext_) {
        auto dpy = static_cast<EGLDisplay>(eglDisplay_);
        Egl().eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (eglSurface_) Egl().eglDestroySurface(dpy, static_cast<EGLSurface>(eglSurface_));
        Egl().eglDestroyContext(dpy, static_cast<EGLContext>(eglContext_));
    }
    if (sdlContext_) Sdl().SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext_));
    if (window_) Sdl().SDL_DestroyWindow(window_);
    if (sdlVideoInit_) Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On screen SDL is asked on each call, so a resize by the user shows up at once; width_ holds only
// the size last requested.
int Window::Width() const {
    if (!window_) return width_;
    int w = 0, h = 0;
    Sdl().SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::Height() const {
    if (!window_) return height_;
    int w = 0, h = 0;
    Sdl().SDL_GetWindowSize(window_, &w, &h);
    return h;
}

// Pixels, not points: a 375-point window on a display scaled by 2 reports 750.
int Window::DrawableWidth() const {
    if (!window_) return width_;
    int w = 0, h = 0;
    Sdl().SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    if (!window_) return height_;
    int w = 0, h = 0;
    Sdl().SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// Non-positive sizes are ignored. Offscreen only the two numbers change, with no EGL surface to
// resize.
void Window::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    if (window_) Sdl().SDL_SetWindowSize(window_, width, height);
}

void Window::MakeCurrent() {
    if (window_) {
        Sdl().SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(sdlContext_));
    } else if (eglContext_) {
        // The same surface serves for drawing and reading; it is EGL_NO_SURFACE when the context
        // was made surfaceless.
        auto surface = static_cast<EGLSurface>(eglSurface_);
        Egl().eglMakeCurrent(static_cast<EGLDisplay>(eglDisplay_), surface, surface, static_cast<EGLContext>(eglContext_));
    }
}

void Window::Swap() {
    if (window_) Sdl().SDL_GL_SwapWindow(window_);
}

}  // namespace engine
