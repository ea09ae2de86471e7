#include "lobby/LobbyContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenBuild.h"
#include "engine/ui/Canvas.h"
#include "lobby/EndPanelUpLevelView.h"
#include "lobby/LobbyMenuView.h"
#include "lobby/LobbyPanelsView.h"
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
    LobbyMenuView::Build(top, down);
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
    LobbyPanelsView::Register(world.resources());
    SetUpPanelView::Register(world.resources());
    world.scenes().Register("GameMain", [](engine::World& w) {
        EnsureMenuRoot();
        EnsureUpLevelPopup();
        MainPanelView::BuildScene(w);
    });
}
