// Frame time of the game's own process rendering a match offscreen at 375x667 (Mesa), against a
// bare EGL program drawing the same number of triangles in the same number of draw calls.
//
// build/arena runs headless with a screenshot asked for (so every frame is drawn, back to back at
// a fixed 1/60 s step) through a seeded autopilot match, with libframe_probe.so preloaded: it
// times each frame from fence to fence and counts its draw calls and triangles. The match frames
// are those from one second after "match play" to "match end" (or the run's end). When
// ARENA_REFERENCE names another build of the game (main's build/arena), it plays the same match
// right after, under the same load. Then the bare reference: an EGL pbuffer of 375x667 with depth,
// one lit shader, a screen-filling grid of the subject's median triangle count drawn in its median
// number of draw calls, each frame cleared, drawn and fenced as the game does.
//
// Counters (milliseconds): median, p95 (the whole frame: simulation and drawing), render_median,
// render_p95 (from the frame's first drawing call to its fence), draws and triangles (medians
// per frame); ref_ for the reference build, egl_ for the bare program. The benchmark's time is
// the subject's median frame.
#include <benchmark/benchmark.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glcorearb.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path Scratch(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("arena-frame-bench-" + std::to_string(::getpid())) / name;
    fs::create_directories(p.parent_path());
    return p;
}

struct FrameStats {
    double median = 0, p95 = 0, renderMedian = 0, renderP95 = 0, draws = 0, triangles = 0;
    size_t frames = 0;
};

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    size_t k = std::min(v.size() - 1, size_t(q * double(v.size())));
    std::nth_element(v.begin(), v.begin() + long(k), v.end());
    return v[k];
}

// One probe line per frame: frame ns, render ns, wait ns, draws, triangles.
struct Frame {
    double frameMs, renderMs, draws, triangles;
};

FrameStats Summarise(const std::vector<Frame>& frames) {
    FrameStats s;
    std::vector<double> f, r, d, t;
    for (const Frame& x : frames) {
        f.push_back(x.frameMs);
        r.push_back(x.renderMs);
        d.push_back(x.draws);
        t.push_back(x.triangles);
    }
    s.frames = frames.size();
    s.median = Quantile(f, 0.5);
    s.p95 = Quantile(f, 0.95);
    s.renderMedian = Quantile(r, 0.5);
    s.renderP95 = Quantile(r, 0.95);
    s.draws = Quantile(d, 0.5);
    s.triangles = Quantile(t, 0.5);
    return s;
}

// Plays the match on map with binary and returns the statistics of its match frames.
FrameStats PlayMatch(const std::string& binary, int map, std::string& error) {
    fs::path script = Scratch("match.txt"), trace = Scratch("trace.txt"), probe = Scratch("frames.txt"), data = Scratch("data");
    fs::remove_all(data);
    fs::remove(probe);
    std::ofstream(script) << "wait 9\nmatch " << map << "\nwait 5\nautopilot on\nwait 25\n";
    std::vector<std::string> args = {binary,       "--headless", "--trace",  "--seed", "7", "--data-dir", data.string(),
                                     "--script", script.string(), "--screenshot", Scratch("last.png").string()};
    std::vector<std::string> env = {"LANG=en_US.UTF-8", "HOME=" + Scratch("home").string(),
                                    "LD_PRELOAD=" + std::string(ARENA_BINARY_DIR) + "/libframe_probe.so",
                                    "FRAME_PROBE_OUT=" + probe.string()};
    for (const char* v : {"PATH", "GALLIUM_DRIVER", "LP_NUM_THREADS"})
        if (const char* s = std::getenv(v)) env.push_back(std::string(v) + "=" + s);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, trace.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    bool started = posix_spawn(&pid, binary.c_str(), &fa, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&fa);
    if (!started || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = binary + " did not run the match to its end";
        return {};
    }
    double play = -1, end = 1e9;
    std::ifstream tin(trace);
    for (std::string line; std::getline(tin, line);) {
        if (line.rfind("t=", 0) != 0) continue;
        double t = std::atof(line.c_str() + 2);
        if (line.find(" match play") != std::string::npos && play < 0) play = t;
        if (line.find(" match end") != std::string::npos) end = std::min(end, t);
    }
    // Frame i (from 0) is drawn at game time (i + 1) / 60; the last line is the screenshot's redraw.
    std::vector<Frame> frames;
    std::ifstream pin(probe);
    long long fns, rns, wns, draws, tris;
    for (int i = 0; pin >> fns >> rns >> wns >> draws >> tris; ++i) {
        double t = double(i + 1) / 60.0;
        if (play >= 0 && t > play + 1.0 && t < end) frames.push_back({double(fns) / 1e6, double(rns) / 1e6, double(draws), double(tris)});
    }
    if (frames.size() < 60) error = binary + ": fewer than 60 match frames (is libframe_probe.so built?)";
    return Summarise(frames);
}

// ---- the bare EGL reference

#define BARE_GL(X)                                                                                                      \
    X(PFNGLVIEWPORTPROC, Viewport) X(PFNGLCLEARCOLORPROC, ClearColor) X(PFNGLCLEARPROC, Clear) X(PFNGLENABLEPROC, Enable) \
    X(PFNGLGENBUFFERSPROC, GenBuffers) X(PFNGLBINDBUFFERPROC, BindBuffer) X(PFNGLBUFFERDATAPROC, BufferData)           \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays) X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                          \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)  \
    X(PFNGLCREATESHADERPROC, CreateShader) X(PFNGLSHADERSOURCEPROC, ShaderSource) X(PFNGLCOMPILESHADERPROC, CompileShader) \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram) X(PFNGLATTACHSHADERPROC, AttachShader)                                    \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation) X(PFNGLLINKPROGRAMPROC, LinkProgram)                            \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv) X(PFNGLUSEPROGRAMPROC, UseProgram)                                          \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation) X(PFNGLUNIFORM4FPROC, Uniform4f)                                \
    X(PFNGLDRAWELEMENTSPROC, DrawElements) X(PFNGLFENCESYNCPROC, FenceSync) X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync)  \
    X(PFNGLDELETESYNCPROC, DeleteSync)

struct BareGl {
#define BARE_GL_FIELD(type, name) type name = nullptr;
    BARE_GL(BARE_GL_FIELD)
#undef BARE_GL_FIELD
    bool Load() {
        bool ok = true;
#define BARE_GL_LOAD(type, name) ok = ok && (name = reinterpret_cast<type>(eglGetProcAddress("gl" #name))) != nullptr;
        BARE_GL(BARE_GL_LOAD)
#undef BARE_GL_LOAD
        return ok;
    }
};

const char* kBareVs = R"(#version 330 core
in vec3 aPos;
in vec3 aNormal;
uniform vec4 uOffset;
out vec3 vNormal;
void main() { gl_Position = vec4(aPos + uOffset.xyz, 1.0); vNormal = aNormal; })";
const char* kBareFs = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = vec4(uColor.rgb * (0.45 + 0.6 * max(dot(normalize(vNormal), vec3(0.3, 0.9, -0.3)), 0.0)), 1.0); })";

// An EGL pbuffer context of 375x667 with depth, made once for the process.
bool BareContext(BareGl& gl) {
    static bool made = false, ok = false;
    static BareGl loaded;
    if (made) {
        gl = loaded;
        return ok;
    }
    made = true;
    auto platformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay dpy = platformDisplay ? platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                                     : eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0, count = 0;
    EGLConfig config = nullptr;
    const EGLint cfg[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_RED_SIZE, 8,
                          EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_DEPTH_SIZE, 24, EGL_NONE};
    const EGLint ctxAttr[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
                              EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint pb[] = {EGL_WIDTH, 375, EGL_HEIGHT, 667, EGL_NONE};
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor) || !eglBindAPI(EGL_OPENGL_API) ||
        !eglChooseConfig(dpy, cfg, &config, 1, &count) || count == 0)
        return false;
    EGLSurface surface = eglCreatePbufferSurface(dpy, config, pb);
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, ctxAttr);
    ok = surface != EGL_NO_SURFACE && ctx != EGL_NO_CONTEXT && eglMakeCurrent(dpy, surface, surface, ctx) && loaded.Load();
    gl = loaded;
    return ok;
}

unsigned BareProgram(BareGl& gl) {
    auto shader = [&](GLenum type, const char* src) {
        unsigned s = gl.CreateShader(type);
        gl.ShaderSource(s, 1, &src, nullptr);
        gl.CompileShader(s);
        return s;
    };
    unsigned p = gl.CreateProgram();
    gl.AttachShader(p, shader(GL_VERTEX_SHADER, kBareVs));
    gl.AttachShader(p, shader(GL_FRAGMENT_SHADER, kBareFs));
    gl.BindAttribLocation(p, 0, "aPos");
    gl.BindAttribLocation(p, 1, "aNormal");
    gl.LinkProgram(p);
    GLint linked = 0;
    gl.GetProgramiv(p, GL_LINK_STATUS, &linked);
    return linked ? p : 0;
}

// Frames of triangles (a grid over the screen, split into draws calls) timed fence to fence.
std::vector<Frame> BareFrames(int triangles, int draws, int frameCount, std::string& error) {
    BareGl gl;
    if (!BareContext(gl)) {
        error = "no EGL pbuffer context";
        return {};
    }
    unsigned program = BareProgram(gl);
    if (!program) {
        error = "the bare shaders do not link";
        return {};
    }
    draws = std::max(draws, 1);
    int cells = std::max(triangles / 2, 1);
    int cols = std::max(1, int(std::sqrt(double(cells) * 375.0 / 667.0)));
    int rows = std::max(1, cells / cols);
    std::vector<float> v;
    std::vector<uint32_t> idx;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            float x = -1 + 2 * float(i) / float(cols), y = -1 + 2 * float(j) / float(rows);
            float z = 0.5f * std::sin(3 * x) * std::cos(2 * y);  // a rolling surface, so normals vary
            v.insert(v.end(), {x, y, z, -std::cos(3 * x), 1.0f, std::sin(2 * y)});
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            uint32_t a = uint32_t(j * (cols + 1) + i), b = a + 1, c = a + uint32_t(cols) + 1, d = c + 1;
            idx.insert(idx.end(), {a, c, d, a, d, b});
        }
    unsigned vao = 0, vbo = 0, ibo = 0;
    gl.GenVertexArrays(1, &vao);
    gl.BindVertexArray(vao);
    gl.GenBuffers(1, &vbo);
    gl.GenBuffers(1, &ibo);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    gl.UseProgram(program);
    int colour = gl.GetUniformLocation(program, "uColor"), offset = gl.GetUniformLocation(program, "uOffset");
    gl.Viewport(0, 0, 375, 667);
    gl.Enable(GL_DEPTH_TEST);
    gl.Enable(GL_CULL_FACE);
    size_t total = idx.size() / 3, per = (total + size_t(draws) - 1) / size_t(draws);
    using Clock = std::chrono::steady_clock;
    std::vector<Frame> frames;
    GLsync fence = nullptr;
    auto last = Clock::now();
    for (int f = 0; f < frameCount; ++f) {
        auto start = Clock::now();
        if (fence) {
            gl.ClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1000000000));
            gl.DeleteSync(fence);
        }
        gl.ClearColor(0.56f, 0.83f, 1.0f, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (size_t first = 0, k = 0; first < total; first += per, ++k) {
            size_t n = std::min(per, total - first);
            gl.Uniform4f(colour, 0.3f + 0.1f * float(k % 7), 0.6f, 0.4f, 1.0f);
            gl.Uniform4f(offset, 0, 0, 0.001f * float(k % 5), 0);
            gl.DrawElements(GL_TRIANGLES, GLsizei(n * 3), GL_UNSIGNED_INT, reinterpret_cast<void*>(first * 3 * sizeof(uint32_t)));
        }
        fence = gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        auto now = Clock::now();
        frames.push_back({std::chrono::duration<double, std::milli>(now - last).count(),
                          std::chrono::duration<double, std::milli>(now - start).count(), double(draws), double(total)});
        last = now;
    }
    if (fence) {
        gl.ClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1000000000));
        gl.DeleteSync(fence);
    }
    frames.erase(frames.begin(), frames.begin() + std::min<long>(long(frames.size()), 30));  // shaders compiling
    return frames;
}

void Put(benchmark::State& state, const std::string& prefix, const FrameStats& s) {
    state.counters[prefix + "median"] = s.median;
    state.counters[prefix + "p95"] = s.p95;
    state.counters[prefix + "render_median"] = s.renderMedian;
    state.counters[prefix + "render_p95"] = s.renderP95;
    state.counters[prefix + "draws"] = s.draws;
    state.counters[prefix + "triangles"] = s.triangles;
}

void MatchFrames(benchmark::State& state) {
    int map = int(state.range(0));
    const char* refEnv = std::getenv("ARENA_REFERENCE");
    std::string reference = refEnv && *refEnv ? refEnv : "";
    for (auto _ : state) {
        std::string error;
        FrameStats a = PlayMatch(std::string(ARENA_BINARY_DIR) + "/arena", map, error);
        FrameStats b;
        if (error.empty() && !reference.empty()) b = PlayMatch(reference, map, error);
        std::vector<Frame> bare;
        if (error.empty()) bare = BareFrames(int(a.triangles), int(a.draws), 600, error);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(a.median / 1000.0);
        Put(state, "", a);
        state.counters["frames"] = double(a.frames);
        if (!reference.empty()) Put(state, "ref_", b);
        FrameStats e = Summarise(bare);
        state.counters["egl_median"] = e.median;
        state.counters["egl_p95"] = e.p95;
    }
}
BENCHMARK(MatchFrames)->ArgName("map")->DenseRange(1, 3)->Iterations(1)->Repetitions(3)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
