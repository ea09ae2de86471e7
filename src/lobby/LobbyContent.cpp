#include "lobby/LobbyContent.h"

#include <string>
#include <utility>

#include "engine/core/Resources.h"
#include "framework/panels/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenBuild.h"
#include "engine/ui/Canvas.h"
#include "lobby/EndPanelUpLevelView.h"
#include "lobby/DownMenuView.h"
#include "lobby/DwRulePanelView.h"
#include "lobby/HallAdvertiseTipKuangView.h"
#include "lobby/MapPanelView.h"
#include "lobby/RankPanelView.h"
#include "lobby/RewardPanelNewView.h"
#include "lobby/SettingPanelView.h"
#include "lobby/SingInPanelView.h"
#include "lobby/StrongerPanelView.h"
#include "lobby/TaskPanelNewView.h"
#include "lobby/TopIconParentView.h"
#include "lobby/MainPanelView.h"
#include "lobby/NotDestoryGameObject.h"
#include "lobby/SetUpPanelView.h"

using engine::GameObject;

namespace {

// "Dialog/TipDialogRoot/Menu" with the top bar and bottom tab holders, under the other tip layers.
void EnsureMenuRoot() {
    if (GameObject::Find("Dialog/TipDialogRoot/Menu")) return;
    GameObject* tipRoot = GameObject::Find("Dialog/TipDialogRoot");
    if (!tipRoot) return;
    GameObject* menu = engine::UI::CreateUIObject("Menu", tipRoot);
    ScreenBuild::Stretch(menu);
    menu->SetSiblingIndex(0);
    GameObject* top = engine::UI::CreateUIObject("TopIconParent", menu);
    ScreenBuild::Stretch(top);
    GameObject* down = engine::UI::CreateUIObject("DownBtnParent", menu);
    ScreenBuild::Stretch(down);
    TopIconParentView::Build(top);
    DownMenuView::Build(down);
    menu->AddComponent<NotDestoryGameObject>();
}

// "NormalUI_Other/UpLevelAnim": the division level-up popup over the result screen, alive for
// the rest of the run once the lobby was reached.
void EnsureUpLevelPopup() {
    if (GameObject::Find("NormalUI_Other")) return;
    engine::Canvas* canvas = engine::UI::CreateCanvas("NormalUI_Other", 20, nullptr, 0.0f);
    canvas->gameObject()->DontDestroyOnLoad();
    EndPanelUpLevelView::Build(canvas->gameObject());
}

}  // namespace

void RegisterLobbyContent(engine::World& world) {
    MainPanelView::RegisterTemplates(world.resources());
    auto& res = world.resources();
    TaskPanelNewView::RegisterParts(res);
    auto panel = [&res](const char* name, engine::Template::Builder build) {
        res.RegisterTemplate(std::string(UIPath::kDialogFolder) + name, std::move(build));
    };
    panel("SingInPanel", SingInPanelView::Build);
    panel("SettingPanelNew", SettingPanelView::Build);
    panel("MapPanel", MapPanelView::Build);
    panel("StrongerPanel", StrongerPanelView::Build);
    panel("RewardPanelNew", RewardPanelNewView::Build);
    panel("HallAdvertiseTipKuang", HallAdvertiseTipKuangView::Build);
    panel("DwRulePanel", DwRulePanelView::Build);
    panel("RankPanel", RankPanelView::Build);
    panel("TaskPanelNew", TaskPanelNewView::Build);
    SetUpPanelView::Register(world.resources());
    world.scenes().Register("GameMain", [](engine::World& w) {
        EnsureMenuRoot();
        EnsureUpLevelPopup();
        MainPanelView::BuildScene(w);
    });
}
