/*
 * Builds the widget tree of the prompt in code: a dimmed backdrop that is also a button, a card
 * with glow, chest picture and two text lines, an ad button and a grey close button. The widgets
 * come first; at the end they are handed to a NamedTexts and a BoxTipPanel on the same root, so
 * the panel starts with direct references to them. No click is handled here.
 */
#include "garage/BoxTipView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenBuild.h"
#include "garage/BoxTipPanel.h"
#include "garage/GarageUi.h"
#include "garage/NamedTexts.h"

using namespace engine;
using SB = ScreenBuild;

void BoxTipView::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    // The whole backdrop closes the prompt once the box has popped in.
    Image* dim = SB::Dimmer(&root, "BgBtn", 0.6f);
    auto* bg = dim->gameObject()->AddComponent<Button>();
    // No transition, so the backdrop keeps its own tint while it is pressed.
    bg->transition = Selectable::Transition::None;

    GameObject* face = UI::CreateUIObject("NotCanGetBox", &root);
    SB::Stretch(face);
    Text* title = nullptr;
    GameObject* card = SB::Card(face, "Card", {640, 760}, 110, "main_17", &title);
    SB::Place(card, {0, 40});
    Image* glow = SB::Picture("LightBg", card, "Garage/Glow", {0, 0}, {380, 380});
    SB::Place(glow->gameObject(), {0, 110});
    Image* box = SB::Picture("BoxIcon", card, GarageUi::BoxSprite(0), {0, 0}, {250, 200});
    SB::Place(box->gameObject(), {0, 110});
    // A chest: a strap across the lid line and a lock.
    Image* strap = SB::Picture("Strap", box->gameObject(), "UI/Solid/#5B3A1E", {0, 0}, {250, 26});
    // Strap and lock are children of the box icon, so they move and hide together with it.
    strap->color = engine::Color(0.36f, 0.23f, 0.12f, 0.55f);
    SB::Place(strap->gameObject(), {0, 24});
    Image* lock = SB::Picture("Lock", box->gameObject(), "UI/Panel/Lock", {0, 0}, {54, 64});
    lock->type = Image::Type::Sliced;
    lock->color = engine::Color::Hex(0xFFF3B0);
    SB::Place(lock->gameObject(), {0, 14});

    Text* countdown = SB::Label("XianShiTipTxt", card, "", 30, {0, 0}, {560, 50}, false, SB::kGoldInk);
    SB::Place(countdown->gameObject(), {0, -110});
    Text* hint = SB::Label("box_08", card, "", 30, {0, 0}, {560, 50}, false, SB::kMuted);
    SB::Place(hint->gameObject(), {0, -160});

    // The ad button's label belongs to its parent, whose name is the label's text id.
    GameObject* adParent = UI::CreateUIObject("main_03", card);
    SB::Place(adParent, {0, -250});
    Button* ad = SB::ActionButton(adParent, "AdvertiseBtn", "", "UI/Button/Ad", {380, 110}, 38);
    Image* play = SB::Picture("Play", ad->gameObject(), "UI/Icon/Play", {0, 0}, {56, 56});
    SB::Place(play->gameObject(), {-130, 0});
    Text* adLabel = SB::Label("main_03Txt", adParent, "", 38, {0, 0}, {260, 80}, true, Color::white());
    SB::Place(adLabel->gameObject(), {30, 0});
    // The button's own Text child, where there is one, is switched off: the caption shown is
    // main_03Txt, a child of adParent made after the button, set 30 to the right to leave room for
    // the play icon at -130.
    if (GameObject* t = ad->gameObject()->FindChild("Text")) t->SetActive(false);

    Button* close = SB::ActionButton(face, "main_05", "", "UI/Button/Grey", {240, 84}, 32);
    SB::Place(close->gameObject(), {0, -440});

    auto* names = root.AddComponent<NamedTexts>();
    names->texts = {title, hint};
    auto* panel = root.AddComponent<BoxTipPanel>();
    panel->notCanGetBox = face;
    panel->canGetBox = UI::CreateUIObject("CanGetBox", &root);
    panel->canGetBox->SetActive(false);
    panel->lightBg = glow->gameObject();
    // The list index is the box kind, 0 to 3; the icon built above starts out as kind 0.
    panel->allBoxIcons = {GarageUi::BoxSprite(0), GarageUi::BoxSprite(1), GarageUi::BoxSprite(2), GarageUi::BoxSprite(3)};
    panel->boxIcon = box;
    panel->advertiseBtn = ad;
    panel->closeTxt = close;
    panel->bgBtn = bg;
    panel->xianShiBaoXiangTipTxt = countdown;
    // Both faces leave here inactive, so a fresh prompt is only the backdrop until one of them is
    // switched on.
    face->SetActive(false);
}
