/*
 * Builds the network notice: a canvas that carries the behaviour, and under it an inactive Root
 * with the shade, the card, the texts and the quit button. The behaviour counts offline time while
 * Root is hidden and switches only Root on. Texts are chosen once, when the tree is built.
 */
#include "framework/panels/NetworkTipsView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/panels/NetworkTipsPanel.h"
#include "data/profile/AccountData.h"

namespace FrameWork {

using namespace engine;

namespace {

// Anchors in opposite corners with zero offsets make the rectangle follow its parent's size,
// whatever that is.
void Stretch(GameObject* g) {
    auto* rt = RT(g);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
}
}  // namespace

NetworkTipsPanel* NetworkTipsView::Build(GameObject* parent) {
    bool zh = AccountData::language == 0;
    // Above every other layer: it is the last thing the player sees before the game ends.
    Canvas* canvas = UI::CreateCanvas("NetworkTipsPanel", 1000, parent);
    GameObject* go = canvas->gameObject();

    GameObject* box = UI::CreateUIObject("Root", go);
    Stretch(box);
    // Only this child is switched off. The canvas object must stay active, or the behaviour's
    // Update would not run and the box would never show.
    box->SetActive(false);

    // Made before the card, so it is the earlier sibling and lies behind it.
    Image* shade = UI::CreateImage("Shade", box, "UI/Solid/#06101F");
    shade->color = Color(1, 1, 1, 0.6f);
    Stretch(shade->gameObject());

    Image* bg = UI::CreateImage("Bg", box, "UI/Panel/Main", {600, 420});
    Image* header = UI::CreateImage("Header", bg->gameObject(), "UI/Header/Blue", {600, 96});
    RT(header->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
    // Half the header's height of 96: with a centred pivot its top edge then meets the card's.
    RT(header->gameObject())->SetAnchoredPosition({0, -48});

    Text* title = UI::CreateText("Title", header->gameObject(), zh ? "网络提示" : "No network", 44, {560, 80});
    title->color = Color::white();
    title->alignment = TextAnchor::MiddleCenter;

    Text* content = UI::CreateText("Content", bg->gameObject(),
                                   zh ? "当前网络不可用，请检查网络后重新进入游戏。"
                                      : "The network is not available. Check your connection and start the game again.",
                                   30, {520, 160});
    content->color = Color::Hex(0x2B3440);
    content->alignment = TextAnchor::MiddleCenter;
    RT(content->gameObject())->SetAnchoredPosition({0, 10});

    Button* quit = UI::CreateButton("CloseBtn", bg->gameObject(), zh ? "退出游戏" : "Quit", "UI/Button/Confirm", {280, 92});
    RT(quit->gameObject())->SetAnchors({0.5f, 0}, {0.5f, 0});
    // Measured from the card's bottom edge; with a centred pivot the button, 92 high, spans 34 to
    // 126 above it.
    RT(quit->gameObject())->SetAnchoredPosition({0, 80});

    auto* panel = go->AddComponent<NetworkTipsPanel>();
    panel->root = box;
    quit->onClick.AddListener(panel, [panel] { panel->OnClickCloseBtn(); });
    return panel;
}

}  // namespace FrameWork
