// Interface frame cost with ten open panels of 200 widgets each (100 rows of an icon and a
// marked-up label in layout groups): a frame where nothing changed, and a frame with a tap on a
// button of the top panel. Each iteration is one world frame with the event system running.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFactory.h"
#include "ListCard.h"

using namespace engine;

namespace {


struct TenPanels {
    TenPanels() {
        Log::SetEnabled(false);
        Input::Reset();
        Screen::SetSize(1080, 2400);
        UI::CreateEventSystem();
        Canvas* canvas = UI::CreateCanvas("Canvas");
        for (int p = 0; p < 10; ++p) {
            GameObject* card = bench::BuildListCard(canvas->gameObject(), "Panel" + std::to_string(p), "UI/Panel/List", {10, 8});
            if (p == 9) {
                button = UI::CreateButton("Close", card, "Close", "UI/Button/Confirm", {120, 60});
                RT(button->gameObject())->SetAnchoredPosition({0, 0});
                button->onClick.AddListener([this] { ++clicks; });
            }
        }
        world.Frame(1 / 60.0f);
        world.Frame(1 / 60.0f);
    }
    ~TenPanels() { Input::Reset(); }
    World world;
    Button* button = nullptr;
    int clicks = 0;
};

void BM_TenPanelsIdleFrame(benchmark::State& state) {
    TenPanels t;
    for (auto _ : state) t.world.Frame(1 / 60.0f);
}
BENCHMARK(BM_TenPanelsIdleFrame)->Unit(benchmark::kMicrosecond);

// A press and a release on the top panel's button in the same frame.
void BM_TenPanelsTapFrame(benchmark::State& state) {
    TenPanels t;
    Vector2 at = *UI::ScreenCenter(t.button->gameObject());
    for (auto _ : state) {
        Input::InjectPointer(PointerPhase::Down, at);
        Input::InjectPointer(PointerPhase::Up, at);
        t.world.Frame(1 / 60.0f);
    }
    if (t.clicks != int(state.iterations())) state.SkipWithError("taps were lost");
    state.counters["laidOut/iter"] = benchmark::Counter(double(LayoutRebuilder::laidOutCount()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TenPanelsTapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
