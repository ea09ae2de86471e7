// Frame time of the loading screen, the game's first scene, with the GL renderer offscreen on
// Mesa at the 375x667 window size: world frame, interface layout, draw list and drawing.
#include <benchmark/benchmark.h>

#include "OffscreenWindow.h"

#include <cstdlib>
#include <memory>

#include "content/GameContent.h"
#include "engine/core/GameObject.h"
#include "framework/LoadingScene.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/GLApi.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

void LoadingSceneFrame(benchmark::State& state) {
    Window* window = SharedOffscreenWindow();
    if (!window) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    auto device = GLRenderDevice::Create(*window);
    auto store = PreferenceStore::Memory();
    PlayerPrefs::SetStore(store.get());
    Screen::SetSize(375, 667);
    FontTextMeasurer::Install();
    {
        World world;
        SceneRenderer renderer(*device);
        renderer.Install(world);
        RegisterGameContent(world);
        world.scenes().LoadNow(kFirstScene);
        // Stay on the loading screen however many frames the benchmark takes.
        if (auto* ls = world.FindObjectOfType<LoadingScene>()) ls->loadingTime = 1e9f;
        for (auto _ : state) {
            world.Frame(1.0f / 60);
            window->Gl().Finish();  // the GPU's share, as a swap would wait for it
        }
        state.counters["draws"] = double(device->DrawCount());
    }
    PlayerPrefs::SetStore(nullptr);
}
BENCHMARK(LoadingSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
