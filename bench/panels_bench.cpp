// Panel costs on the real dialog layer: laying out and building the draw list of a panel of
// 200 widgets opened through UIMgr; one pointer event (a press and a release) dispatched
// through 20 nested panels to a pointer listener on the outermost; and reopening a kept panel
// while the 22 others are hidden.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFactory.h"
#include "base/DelegateMgr.h"
#include "framework/panels/DialogHierarchy.h"
#include "framework/widgets/EventListen.h"
#include "framework/tips/TipsMgr.h"
#include "framework/panels/UIMgr.h"
#include "framework/panels/UIPath.h"
#include "ListCard.h"

using namespace engine;

namespace {


struct DialogWorld {
    DialogWorld(int w, int h) {
        Log::SetEnabled(false);
        Input::Reset();
        Screen::SetSize(w, h);
        UIMgr::ReleaseInstance();
        FrameWork::TipsMgr::ReleaseInstance();
        FrameWork::DelegateMgr::ReleaseInstance();
        FrameWork::BuildDialogHierarchy();
        world.Frame(1 / 60.0f);
    }
    ~DialogWorld() {
        UIMgr::ReleaseInstance();
        FrameWork::TipsMgr::ReleaseInstance();
        Input::Reset();
    }
    World world;
};

// A list panel: 100 rows, each an icon and a marked-up label (200 widgets), in layout groups.
void BuildListPanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    bench::BuildListCard(&root, "Bg", FrameWork::DialogLook::kPanelSprite);
}

void BM_Panel200WidgetsLayoutAndDrawList(benchmark::State& state) {
    DialogWorld d(1080, 2400);
    d.world.resources().RegisterTemplate("Prefabs/Dialog/TaskPanelNew", BuildListPanel);
    UIMgr::Instance()->OpenUI("TaskPanelNew", false, false);
    d.world.Frame(1 / 60.0f);
    UIDrawList list;
    for (auto _ : state) {
        UI::BuildDrawList(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = double(list.size());
}
BENCHMARK(BM_Panel200WidgetsLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

// 20 panels nested in each other and the pointer listener on the outermost: the press and the
// release on the innermost bubble through every level. One iteration is one frame.
void BM_PointerEventThrough20NestedPanels(benchmark::State& state) {
    DialogWorld d(750, 1334);
    GameObject* parent = GameObject::Find("Dialog/DialogRoot/NormalUI");
    FrameWork::EventListen* listen = nullptr;
    for (int i = 0; i < 20; ++i) {
        GameObject* p = UI::CreateImage("Panel" + std::to_string(i), parent, FrameWork::DialogLook::kPanelSprite,
                                        {float(700 - i * 30), float(1200 - i * 50)})->gameObject();
        if (i == 0) listen = FrameWork::EventListen::GetEventListen(p);
        parent = p;
    }
    int touches = 0;
    listen->onTouch.Add([&](GameObject*, bool, BaseEventData*) { ++touches; });
    d.world.Frame(1 / 60.0f);
    Vector2 centre{375, 667};
    for (auto _ : state) {
        Input::InjectPointer(PointerPhase::Down, centre);
        Input::InjectPointer(PointerPhase::Up, centre);
        d.world.Frame(1 / 60.0f);
    }
    benchmark::DoNotOptimize(touches);
    state.counters["touches/iter"] = benchmark::Counter(double(touches), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PointerEventThrough20NestedPanels)->Unit(benchmark::kMicrosecond);

// Every panel made once; then each iteration reopens one, hiding the 22 others.
void BM_ReopenKeptPanelHidingTheOthers(benchmark::State& state) {
    DialogWorld d(750, 1334);
    auto* mgr = UIMgr::Instance();
    for (const auto& [name, path] : UIPath::Path().entries()) mgr->OpenUI(name, false, true);
    const std::string names[] = {"MapPanel", "SingInPanel"};
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(mgr->OpenUI(names[i++ & 1], false, false));
}
BENCHMARK(BM_ReopenKeptPanelHidingTheOthers)->Unit(benchmark::kMicrosecond);

}  // namespace
