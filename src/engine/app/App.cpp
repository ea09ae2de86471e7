#include "engine/app/App.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/app/Display.h"
#include "engine/app/InterfaceCommands.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Clock.h"
#include "engine/device/Screen.h"
#include "engine/device/Network.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/JavaHost.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/SceneRenderer.h"
#include "engine/text/Font.h"

namespace engine {
namespace {
AppOptions g_options;
// How long the last commit waits for a lock held by another connection.
constexpr int kQuitLockWaitMs = 3000;

// A headless run leaves its last scene, physics world and caches to the operating system at exit,
// which takes the memory back at once instead of object by object (nothing of theirs reaches the
// store: it is committed and closed before). Builds with a leak checker destroy everything.
#if defined(__SANITIZE_ADDRESS__) || defined(ARENA_SANITIZE_BUILD)
constexpr bool kLeaveHeadlessWorldToExit = false;
#else
constexpr bool kLeaveHeadlessWorldToExit = true;
#endif

}  // namespace

const AppOptions& App::options() { return g_options; }

void App::AddScenarioCommands(ScenarioRunner& runner, World& world, SceneRenderer* renderer, const AppHooks& hooks,
                              const AppOptions& options) {
    AddInterfaceCommands(runner, world, renderer);
    if (hooks.addCommands) hooks.addCommands(runner, world, options);
}

int App::Main(int argc, char** argv, const AppHooks& hooks) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = AppOptions::ParseWithScript(args, error);
    if (!parsed) {
        std::fprintf(stderr, "arena: %s\n%s", error.c_str(), AppOptions::Usage());
        return 2;
    }
    g_options = *parsed;
    const AppOptions& o = g_options;
    Trace::SetEnabled(o.trace);
    Log::SetLevel(o.logLevel);

    std::string dataDir = o.dataDir.empty() ? Application::DefaultDataPath() : o.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    bool dataDirUsable = !ec && std::filesystem::is_directory(dataDir, ec);
    if (!dataDirUsable) {
        std::error_code ignored;
        bool there = std::filesystem::exists(dataDir, ignored);
        std::string why = there ? "not a directory" : ec ? ec.message() : "cannot be created";
        std::fprintf(stderr, "arena: cannot use the data directory %s (%s); progress is kept in memory this run\n",
                     dataDir.c_str(), why.c_str());
    }
    Application::SetPersistentDataPath(dataDir);
    if (dataDirUsable) Log::SetFile(dataDir + "/arena.log");
    if (o.seed) Random::InitState(*o.seed);

    auto worldOwner = std::make_unique<World>();
    World& world = *worldOwner;
    if (!o.clock.empty() && !DeviceClock::StartAtLocal(o.clock)) {
        std::fprintf(stderr, "arena: --clock takes \"YYYY-MM-DD HH:MM:SS\", a valid local time in the years 1 to 9999\n");
        return 2;
    }

    if (!o.network.empty()) Network::SetOverride(o.network);
    auto store = dataDirUsable ? PreferenceStore::OpenFile(dataDir + "/prefs.db") : PreferenceStore::Memory();
    PlayerPrefs::SetStore(store.get());
    if (auto* desktop = dynamic_cast<DesktopHost*>(&JavaHost::Current()))
        desktop->SetAdsMode(DesktopHost::ParseAdsMode(o.ads).value_or(DesktopHost::AdsMode::Grant));
    world.AddSystem(FramePhase::Input, [] { JavaHost::DeliverAnswers(); });
    world.AddSystem(FramePhase::EndOfFrame, [&store] { store->CommitFrame(Time::unscaledTime()); });
    world.scenes().onSceneActivated = [](const std::string& name) { Trace::Emit("scene", name); };

    ScenarioRunner runner;
    bool scripted = !o.script.empty();
    if (scripted && !runner.LoadFile(o.script, error)) {
        std::fprintf(stderr, "arena: %s\n", error.c_str());
        return 1;
    }

    if (!o.font.empty()) Font::SetOverridePath(o.font);
    // Headless draws through the null device unless pixels are asked for; then the frames stay
    // fixed-step but render offscreen.
    bool pixels = !o.headless || !o.screenshot.empty() || (scripted && runner.Mentions("screenshot"));
    Display display(o, pixels);
    // Text measures with the real font everywhere, so headless layouts match the window's.
    FontTextMeasurer::Install();
    MeshLibrary::Register(world.resources());
    // Without pixels nothing is drawn: no draw lists, culling or sprite rasterising.
    if (pixels) display.renderer().Install(world);
    AddScenarioCommands(runner, world, &display.renderer(), hooks, o);

    if (hooks.registerContent) hooks.registerContent(world);
    if (hooks.beforeFirstScene) hooks.beforeFirstScene(world);
    if (!world.scenes().LoadNow(hooks.firstScene)) return 1;

    const float fixedDt = 1.0f / 60.0f;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto nextFrame = last;  // frames are paced against deadlines so sleep overshoot does not add up
    int exitCode = 0;
    while (true) {
        if (scripted) {
            bool more = runner.BeforeFrame();
            if (runner.failed()) { exitCode = 1; break; }
            if (!more && runner.finished() && !o.seconds && !o.frames) break;
        }
        const char* limit = nullptr;
        if (o.seconds && Time::unscaledTime() + 1e-9 >= *o.seconds) limit = "--seconds";
        if (o.frames && Time::frameCount() >= *o.frames) limit = "--frames";
        if (limit) {
            if (scripted && !runner.finished()) {
                std::fprintf(stderr, "arena: %s ended the run before the scenario finished, at line \"%s\"\n", limit,
                             runner.CurrentLine().c_str());
                exitCode = 1;
            }
            break;
        }
        display.UpdateScreenSize();
        if (!display.PumpEvents()) break;  // the window was closed: quit with preferences kept
        float dt = fixedDt;
        if (!o.headless) {
            // Real time at up to 60 frames a second.
            if (!display.vsync()) {
                nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(fixedDt));
                auto now = Clock::now();
                if (nextFrame > now) std::this_thread::sleep_until(nextFrame);
                else if (now - nextFrame > std::chrono::milliseconds(100)) nextFrame = now;  // a stall: start again
            }
            auto now = Clock::now();
            dt = float(std::min(0.1, std::chrono::duration<double>(now - last).count()));
            last = now;
        }
        world.Frame(dt);
        if (world.quitRequested()) break;
    }
    if (!o.screenshot.empty()) {
        // Drawn again without swapping, so the pixels read back are the last frame's on any backend.
        display.renderer().afterFrame = nullptr;
        display.renderer().Render(Screen::width(), Screen::height());
        if (!display.renderer().SaveLastFrame(o.screenshot)) exitCode = exitCode ? exitCode : 1;
    }
    world.Quit();
    // Another copy of the game may be in the middle of a commit: wait for it rather than lose the run.
    if (!store->Commit(kQuitLockWaitMs)) {
        auto unsaved = store->UnsavedKeys();
        std::string names;
        for (const auto& k : unsaved) names += (names.empty() ? "" : ", ") + k;
        Log::Error("prefs: could not save ", unsaved.size(), unsaved.size() == 1 ? " change" : " changes",
                   " of this run: ", names);
        exitCode = exitCode ? exitCode : 1;
    }
    PlayerPrefs::SetStore(nullptr);
    store.reset();  // closed, its log checkpointed into the file
    if (kLeaveHeadlessWorldToExit && o.headless) (void)worldOwner.release();
    return exitCode;
}

}  // namespace engine
