#include "garage/BoxTipView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "garage/BoxTipPanel.h"
#include "garage/GarageUi.h"
#include "garage/NamedTexts.h"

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
    Place(card, {0, 40});
    Image* glow = Icon(card, "LightBg", "Garage/Glow", {380, 380});
    Place(glow->gameObject(), {0, 110});
    Image* box = Icon(card, "BoxIcon", BoxSprite(0), {250, 200});
    Place(box->gameObject(), {0, 110});
    // A chest: a strap across the lid line and a lock.
    Image* strap = Icon(box->gameObject(), "Strap", "UI/Solid/#5B3A1E", {250, 26});
    strap->color = engine::Color(0.36f, 0.23f, 0.12f, 0.55f);
    Place(strap->gameObject(), {0, 24});
    Image* lock = Icon(box->gameObject(), "Lock", "UI/Panel/Lock", {54, 64});
    lock->type = Image::Type::Sliced;
    lock->color = engine::Color::Hex(0xFFF3B0);
    Place(lock->gameObject(), {0, 14});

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

    auto* names = root.AddComponent<NamedTexts>();
    names->texts = {title, hint};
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
