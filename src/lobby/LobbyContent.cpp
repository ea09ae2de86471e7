#include "lobby/LobbyContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UIFactory.h"
#include "framework/ScreenBuild.h"
#include "lobby/MainPanelView.h"
#include "lobby/NotDestoryGameObject.h"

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
    ScreenBuild::Stretch(engine::UI::CreateUIObject("TopIconParent", menu));
    ScreenBuild::Stretch(engine::UI::CreateUIObject("DownBtnParent", menu));
    menu->AddComponent<NotDestoryGameObject>();
}

}  // namespace

void RegisterLobbyContent(engine::World& world) {
    MainPanelView::RegisterTemplates(world.resources());
    world.scenes().Register("GameMain", [](engine::World& w) {
        EnsureMenuRoot();
        MainPanelView::BuildScene(w);
    });
}
