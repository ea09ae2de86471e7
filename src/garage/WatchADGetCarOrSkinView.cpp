#include "garage/WatchADGetCarOrSkinView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "garage/GarageUi.h"
#include "garage/GarageModelArea.h"
#include "garage/NamedTexts.h"
#include "garage/WatchADGetCarOrSkinPanel.h"

using namespace engine;
using namespace GarageUi;

void WatchADGetCarOrSkinView::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    auto* panel = root.AddComponent<WatchADGetCarOrSkinPanel>();
    Dimmer(&root, "Bg", 0.86f);
    Text* title = Label(&root, "main_17", "", 52, {700, 80}, Color::Hex(0xFFE36B), true);
    Place(title->gameObject(), {0, 520});
    Image* frame = Icon(&root, "LightBgKuang", "Garage/Glow", {700, 700});
    Place(frame->gameObject(), {0, 150});
    Text* caption = Label(&root, "RewardTipInfo", "", 40, {700, 64}, Color::white(), true);
    Place(caption->gameObject(), {0, -250});
    Button* ad = ActionButton(&root, "watchADBtn", "", "UI/Button/Ad", {400, 116}, 38);
    Place(ad->gameObject(), {0, -400});
    Icon(ad->gameObject(), "Play", "UI/Icon/Play", {56, 56})->transform()->SetLocalPosition({-140, 0, 0});
    if (GameObject* t = ad->gameObject()->FindChild("Text")) t->SetActive(false);
    Text* adLabel = Label(ad->gameObject(), "common_04", "", 38, {260, 80}, Color::white(), true);
    Place(adLabel->gameObject(), {30, 0});
    Button* no = ActionButton(&root, "backBtn", "", "UI/Button/Grey", {300, 84}, 30);
    Place(no->gameObject(), {0, -540});
    Text* noLabel = nullptr;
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
    GarageModelArea::AddModelView(&root, "BoxModelCamera");
}
