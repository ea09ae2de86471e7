// A preloaded library that times the frames of any build of the game rendering offscreen through
// EGL, without the game's help: it wraps the GL entry points the game looks up with
// eglGetProcAddress and writes one line per frame to the file named by FRAME_PROBE_OUT at exit.
//
//   FRAME_PROBE_OUT=/tmp/frames.txt LD_PRELOAD=build/libframe_probe.so build/arena --headless --screenshot x.png ...
//
// A frame ends at the fence the device sets after drawing it. Each line: the time since the
// previous frame's end (the whole frame: simulation and drawing), the time from the frame's first
// drawing call (the wait for the previous frame's pixels included) to its end, both in
// nanoseconds, the part of that spent waiting for the previous frame's fence, then the draw calls
// and triangles submitted in it.
#include <EGL/egl.h>
#include <GL/glcorearb.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Frame {
    long long frameNs, renderNs, waitNs;
    int draws;
    long long triangles;
};

struct Probe {
    std::vector<Frame> frames;
    Clock::time_point lastEnd = Clock::now(), renderStart;
    bool drawing = false;
    int draws = 0;
    long long triangles = 0, waitNs = 0;

    void Touch() {
        if (drawing) return;
        drawing = true;
        renderStart = Clock::now();
    }
    void End() {
        auto now = Clock::now();
        if (!drawing) renderStart = now;
        frames.push_back({std::chrono::duration_cast<std::chrono::nanoseconds>(now - lastEnd).count(),
                          std::chrono::duration_cast<std::chrono::nanoseconds>(now - renderStart).count(), waitNs, draws, triangles});
        lastEnd = now;
        drawing = false;
        draws = 0;
        triangles = 0;
        waitNs = 0;
    }
    ~Probe() {
        const char* path = std::getenv("FRAME_PROBE_OUT");
        if (!path || !*path) return;
        if (FILE* f = std::fopen(path, "w")) {
            for (const Frame& fr : frames) std::fprintf(f, "%lld %lld %lld %d %lld\n", fr.frameNs, fr.renderNs, fr.waitNs, fr.draws, fr.triangles);
            std::fclose(f);
        }
    }
};

Probe& P() {
    static Probe p;
    return p;
}

PFNGLDRAWELEMENTSPROC realDrawElements;
PFNGLDRAWARRAYSPROC realDrawArrays;
PFNGLFENCESYNCPROC realFenceSync;
PFNGLCLIENTWAITSYNCPROC realClientWaitSync;
PFNGLCLEARPROC realClear;

long long Triangles(GLenum mode, GLsizei count) { return mode == GL_TRIANGLES ? count / 3 : 0; }

void APIENTRY DrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    P().Touch();
    ++P().draws;
    P().triangles += Triangles(mode, count);
    realDrawElements(mode, count, type, indices);
}
void APIENTRY DrawArrays(GLenum mode, GLint first, GLsizei count) {
    P().Touch();
    ++P().draws;
    P().triangles += Triangles(mode, count);
    realDrawArrays(mode, first, count);
}
void APIENTRY Clear(GLbitfield mask) {
    P().Touch();
    realClear(mask);
}
GLenum APIENTRY ClientWaitSync(GLsync sync, GLbitfield flags, GLuint64 timeout) {
    P().Touch();
    auto start = Clock::now();
    GLenum r = realClientWaitSync(sync, flags, timeout);
    P().waitNs += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
    return r;
}
GLsync APIENTRY FenceSync(GLenum condition, GLbitfield flags) {
    GLsync s = realFenceSync(condition, flags);
    P().End();
    return s;
}

template <class F>
__eglMustCastToProperFunctionPointerType Wrap(F& real, __eglMustCastToProperFunctionPointerType found, F mine) {
    if (!found) return found;
    real = reinterpret_cast<F>(found);
    return reinterpret_cast<__eglMustCastToProperFunctionPointerType>(mine);
}

}  // namespace

extern "C" __eglMustCastToProperFunctionPointerType eglGetProcAddress(const char* name) {
    using Lookup = __eglMustCastToProperFunctionPointerType (*)(const char*);
    static Lookup next = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "eglGetProcAddress"));
    auto found = next ? next(name) : nullptr;
    if (!std::strcmp(name, "glDrawElements")) return Wrap(realDrawElements, found, &DrawElements);
    if (!std::strcmp(name, "glDrawArrays")) return Wrap(realDrawArrays, found, &DrawArrays);
    if (!std::strcmp(name, "glClear")) return Wrap(realClear, found, &Clear);
    if (!std::strcmp(name, "glClientWaitSync")) return Wrap(realClientWaitSync, found, &ClientWaitSync);
    if (!std::strcmp(name, "glFenceSync")) return Wrap(realFenceSync, found, &FenceSync);
    return found;
}
