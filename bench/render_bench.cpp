// Offscreen frame time of the reference scene (world, bar, image, two texts) on Mesa.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "../tests/engine/render/RenderTestScene.h"
#include "OffscreenWindow.h"
#include "engine/core/Log.h"
#include "engine/render/GLApi.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

Window* SharedWindow() { return SharedOffscreenWindow(); }

// One frame drawn and finished with glFinish, or closed by reading the frame back (a screenshot).
void RenderScene(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    bool readBack = state.range(2) != 0;
    Window* window = SharedWindow();
    if (!window) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    auto device = GLRenderDevice::Create(*window);
    auto font = Font::Default();
    if (!device || !font) {
        state.SkipWithError("no device or font");
        return;
    }
    arena_test::RenderTestScene scene;
    scene.Layout(w, h, font.get());
    std::vector<uint8_t> pixels;
    int pw = 0, ph = 0;
    for (auto _ : state) {
        scene.Draw(*device);
        if (readBack) device->ReadPixels(pixels, pw, ph);
        else window->Gl().Finish();
    }
    state.counters["draws"] = device->DrawCount();
    state.counters["batches"] = device->Stats().batches;
    state.SetLabel(window->GLVersion());
}

}  // namespace

BENCHMARK(RenderScene)->ArgNames({"w", "h", "readback"})
    ->Args({375, 667, 0})->Args({750, 1334, 0})->Args({375, 667, 1})->Args({750, 1334, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
