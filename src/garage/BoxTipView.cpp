#include "garage/BoxTipView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "garage/BoxTipPanel.h"
#include "garage/GarageUi.h"

using namespace engine;
using namespace GarageUi;

void BoxTipView::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    // The whole backdrop closes the prompt once the box has popped in.
    Image* dim = Dimmer(&root, "BgBtn", 0.6f);
    auto* bg = dim->gameObject()->AddComponent<Button>();
    bg->transition = Selectable::Transition::None;

    GameObject* face = UI::CreateUIObject("NotCanGetBox", &root);
    Stretch(face);
    Text* title = nullptr;
    GameObject* card = Card(face, "Card", {640, 760}, 110, "main_17", &title);
    title->SetText("");
    Place(card, {0, 40});
    Image* glow = Icon(card, "LightBg", "Garage/Glow", {520, 520});
    Place(glow->gameObject(), {0, 90});
    Image* box = Icon(card, "BoxIcon", BoxSprite(0), {260, 220});
    Place(box->gameObject(), {0, 90});

    Text* countdown = Label(card, "XianShiTipTxt", "", 30, {560, 50}, kGoldInk);
    Place(countdown->gameObject(), {0, -110});
    Text* hint = Label(card, "box_08", "", 30, {560, 50}, kMuted);
    Place(hint->gameObject(), {0, -160});

    // The ad button's label belongs to its parent, whose name is the label's text id.
    GameObject* adParent = UI::CreateUIObject("main_03", card);
    Place(adParent, {0, -250});
    Button* ad = ActionButton(adParent, "AdvertiseBtn", "", "UI/Button/Ad", {380, 110}, 38);
    Image* play = Icon(ad->gameObject(), "Play", "UI/Icon/Play", {56, 56});
    Place(play->gameObject(), {-130, 0});
    Text* adLabel = Label(adParent, "main_03Txt", "", 38, {260, 80}, Color::white(), true);
    Place(adLabel->gameObject(), {30, 0});
    if (GameObject* t = ad->gameObject()->FindChild("Text")) t->SetActive(false);

    Button* close = ActionButton(face, "main_05", "", "UI/Button/Grey", {240, 84}, 32);
    Place(close->gameObject(), {0, -440});

    auto* panel = root.AddComponent<BoxTipPanel>();
    panel->notCanGetBox = face;
    panel->canGetBox = UI::CreateUIObject("CanGetBox", &root);
    panel->canGetBox->SetActive(false);
    panel->lightBg = glow->gameObject();
    panel->allBoxIcons = {BoxSprite(0), BoxSprite(1), BoxSprite(2), BoxSprite(3)};
    panel->boxIcon = box;
    panel->advertiseBtn = ad;
    panel->closeTxt = close;
    panel->bgBtn = bg;
    panel->xianShiBaoXiangTipTxt = countdown;
    face->SetActive(false);
}
