// Interface costs: laying out a panel of 200 widgets and building its draw list; one tap
// dispatched through 20 nested panels to a handler at the top.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFactory.h"
#include "ListCard.h"

using namespace engine;

namespace {

// 100 rows in a vertical list, each an icon and a label: 200 widgets, plus the row images.
void BM_LayoutAndDrawList200Widgets(benchmark::State& state) {
    Log::SetEnabled(false);
    World world;
    Screen::SetSize(1080, 2400);
    Canvas* canvas = UI::CreateCanvas("Canvas");
    bench::BuildListCard(canvas->gameObject(), "Panel", "UI/Panel/List", {60, 28, "Gold reward"});
    UIDrawList list;
    for (auto _ : state) {
        UI::BuildDrawList(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = double(list.size());
}
BENCHMARK(BM_LayoutAndDrawList200Widgets)->Unit(benchmark::kMicrosecond);

struct Counter : Component, IPointerDownHandler, IPointerClickHandler {
    int clicks = 0;
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// A tap (press and release) on the innermost of 20 nested panels; the handler sits on the
// outermost, so both events bubble through every level. Each iteration is one frame.
void BM_TapThrough20NestedPanels(benchmark::State& state) {
    Log::SetEnabled(false);
    World world;
    Input::Reset();
    Screen::SetSize(750, 1334);
    UI::CreateEventSystem();
    Canvas* canvas = UI::CreateCanvas("Canvas");
    GameObject* parent = canvas->gameObject();
    Counter* counter = nullptr;
    for (int i = 0; i < 20; ++i) {
        Image* p = UI::CreateImage("Panel" + std::to_string(i), parent, "", {float(700 - i * 30), float(1200 - i * 50)});
        if (i == 0) counter = p->gameObject()->AddComponent<Counter>();
        parent = p->gameObject();
    }
    Vector2 centre{375, 667};
    for (auto _ : state) {
        Input::InjectPointer(PointerPhase::Down, centre);
        Input::InjectPointer(PointerPhase::Up, centre);
        world.Frame(1.0f / 60.0f);
    }
    if (counter->clicks != int(state.iterations())) state.SkipWithError("taps were lost");
}
BENCHMARK(BM_TapThrough20NestedPanels)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrameWithInterface(benchmark::State& state) {
    Log::SetEnabled(false);
    World world;
    Input::Reset();
    UI::CreateEventSystem();
    Canvas* canvas = UI::CreateCanvas("Canvas");
    GameObject* parent = canvas->gameObject();
    for (int i = 0; i < 20; ++i) parent = UI::CreateImage("Panel" + std::to_string(i), parent, "", {700, 1200})->gameObject();
    for (auto _ : state) world.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrameWithInterface)->Unit(benchmark::kMicrosecond);
}  // namespace
