/*
 * Builds the offer's widgets under the given root and hands the ones the panel drives to its
 * component. Labels are created empty under text ids as object names and passed to NamedTexts,
 * while the caption is left for the panel to fill. The assignments at the end are what connect the
 * two; a widget left out there stays null in the panel.
 */
#include "garage/WatchADGetCarOrSkinView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenBuild.h"
#include "garage/GarageModelArea.h"
#include "garage/NamedTexts.h"
#include "garage/WatchADGetCarOrSkinPanel.h"

using namespace engine;
using SB = ScreenBuild;

void WatchADGetCarOrSkinView::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    auto* panel = root.AddComponent<WatchADGetCarOrSkinPanel>();
    SB::Dimmer(&root, "Bg", 0.86f);
    Text* title = SB::Label("main_17", &root, "", 52, {0, 0}, {700, 80}, true, Color::Hex(0xFFE36B));
    SB::Place(title->gameObject(), {0, 520});
    Image* frame = SB::Picture("LightBgKuang", &root, "Garage/Glow", {0, 0}, {700, 700});
    SB::Place(frame->gameObject(), {0, 150});
    Text* caption = SB::Label("RewardTipInfo", &root, "", 40, {0, 0}, {700, 64}, true, Color::white());
    SB::Place(caption->gameObject(), {0, -230});
    Button* ad = SB::ActionButton(&root, "watchADBtn", "", "UI/Button/Ad", {400, 116}, 38);
    SB::Place(ad->gameObject(), {0, -340});
    SB::Picture("Play", ad->gameObject(), "UI/Icon/Play", {0, 0}, {56, 56})->transform()->SetLocalPosition({-140, 0, 0});
    // The button's own centred text is hidden in favour of a label that leaves room for the icon.
    // The icon spans x -168 to -112 and the label -100 to 160, both inside the button's 400 width.
    if (GameObject* t = ad->gameObject()->FindChild("Text")) t->SetActive(false);
    Text* adLabel = SB::Label("common_04", ad->gameObject(), "", 38, {0, 0}, {260, 80}, true, Color::white());
    SB::Place(adLabel->gameObject(), {30, 0});
    Button* no = SB::ActionButton(&root, "backBtn", "", "UI/Button/Grey", {300, 84}, 30);
    SB::Place(no->gameObject(), {0, -470});  // clear of the bottom tabs
    Text* noLabel = nullptr;
    // noLabel stays null if the button has no "Text" child. The child is renamed to a text id,
    // like the labels made above.
    if (GameObject* t = no->gameObject()->FindChild("Text")) {
        t->SetName("box_10");
        noLabel = t->GetComponent<Text>();
    }
    Image* closeArea = UI::CreateImage("closeBtn", &root, "", {10, 10});
    closeArea->color = Color(0, 0, 0, 0);
    auto* close = closeArea->gameObject()->AddComponent<Button>();
    root.AddComponent<NamedTexts>()->texts = {title, adLabel, noLabel};
    panel->rewardTipInfo = caption;
    panel->watchADBtn = ad;
    panel->backBtn = no;
    panel->closeBtn = close;
    panel->lightBgKuang = frame->gameObject();
    // The name must match the camera that FindModelArea looks up in the panel.
    GarageModelArea::AddModelView(&root, "BoxModelCamera");
}
