/*
 * Builds the ad gift dialog in code: a dimmed root, a card with its header, close cross, coin
 * picture, three lines of text and the ad button, and a grey back button below the card. The
 * dialog component goes on the root first, and the widgets it needs later are stored in its fields
 * as they are made. The three lines and both button labels get no text here.
 */
#include "lobby/HallAdvertiseTipKuangView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/screen/ScreenBuild.h"
#include "garage/NamedTexts.h"
#include "lobby/HallAdvertiseTipKuang.h"
#include "lobby/LobbyViewParts.h"

using namespace engine;
using SB = ScreenBuild;

void HallAdvertiseTipKuangView::Build(GameObject& rootRef) {
    GameObject* root = LobbyViewParts::DimmedRoot(rootRef, 0.6f);
    auto* box = root->AddComponent<HallAdvertiseTipKuang>();
    GameObject* card = SB::Card(root, "Card", {600, 660}, 110, "main_17", nullptr);
    SB::Place(card, {0, 40});
    box->closeBtn = SB::CloseCross(card, "closeBtn");
    Image* glow = SB::Picture("Glow", card, "UI/Circle/#D9C8FF", {0, 0}, {260, 260});
    glow->color = Color(0.85f, 0.78f, 1, 0.6f);
    SB::Place(glow->gameObject(), {0, 110});
    Image* icon = SB::Picture("moneyIcon", card, "UI/Icon/Coin", {0, 0}, {150, 150});
    SB::Place(icon->gameObject(), {0, 110});
    box->moneyIcon = icon;
    Text* num = SB::Label("numTxt", card, "", 48, {0, 0}, {400, 70}, false, SB::kGoldInk);
    SB::Place(num->gameObject(), {0, -30});
    box->numTxt = num;
    Text* hint = SB::Label("box_08", card, "", 28, {0, 0}, {540, 44}, false, SB::kMuted);
    SB::Place(hint->gameObject(), {0, -85});
    box->txtBox_08 = hint;
    Text* left = SB::Label("box_09", card, "", 26, {0, 0}, {540, 44}, false, SB::kInk);
    SB::Place(left->gameObject(), {0, -130});
    box->getTimesTipTxt = left;
    Button* ad = SB::ActionButton(card, "advertiseBtn", "", "UI/Button/Ad", {380, 104}, 36);
    // The play picture takes the left of the button and the label moves right to clear it: 52 wide
    // at -130 ends at -104, while 260 wide at 30 begins at -100.
    SB::Place(SB::Picture("Play", ad->gameObject(), "UI/Icon/Play", {0, 0}, {52, 52})->gameObject(), {-130, 0});
    Text* adLabel = SB::Label("common_01", ad->gameObject(), "", 36, {0, 0}, {260, 90}, true, Color::white());
    SB::Place(adLabel->gameObject(), {30, 0});
    SB::Place(ad->gameObject(), {0, -230});
    box->advertiseBtn = ad;
    Button* back = SB::ActionButton(root, "box_10", "", "UI/Button/Grey", {300, 84}, 30);
    SB::Place(back->gameObject(), {0, -380});
    box->backBtn = back;
    // ActionButton must have made a child called "Text". It is looked up before the rename, since
    // the old name no longer finds it afterwards.
    box->backTxt = back->gameObject()->FindChild("Text")->GetComponent<Text>();
    box->backTxt->gameObject()->SetName("box_10");
    auto* names = root->AddComponent<NamedTexts>();
    names->texts = {card->FindChild("Header/main_17")->GetComponent<Text>(), adLabel};
}
