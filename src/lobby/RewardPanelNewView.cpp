/*
 * Builds the gold award popup in code and hands its widgets to the panel component. A card holds
 * the coin, the amount and the confirm button, while the coin flight runs from the coin to a
 * separate target under the root. The amount starts blank, as the panel writes it on being
 * enabled.
 */
#include "lobby/RewardPanelNewView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/effects/FlyCoinAni.h"
#include "framework/screen/ScreenBuild.h"
#include "garage/NamedTexts.h"
#include "lobby/LobbyViewParts.h"
#include "lobby/RewardPanelNew.h"

using namespace engine;
using SB = ScreenBuild;

void RewardPanelNewView::Build(GameObject& rootRef) {
    GameObject* root = LobbyViewParts::DimmedRoot(rootRef, 0.65f);
    auto* panel = root->AddComponent<RewardPanelNew>();
    Text* title = nullptr;
    GameObject* card = SB::Card(root, "Card", {600, 620}, 110, "main_12", &title);
    SB::Place(card, {0, 40});
    // The half-transparent glow is created before the coin and shares its centre, so it forms a
    // halo behind it.
    Image* glow = SB::Picture("Glow", card, "UI/Circle/#FFE082", {0, 0}, {300, 300});
    glow->color = Color(1, 0.88f, 0.4f, 0.5f);
    SB::Place(glow->gameObject(), {0, 40});
    Image* coin = SB::Picture("Coin", card, "UI/Icon/Coin", {0, 0}, {170, 170});
    SB::Place(coin->gameObject(), {0, 40});
    Text* amount = SB::Label("getGoldNumText", card, "", 56, {0, 0}, {500, 80}, false, SB::kGoldInk);
    SB::Place(amount->gameObject(), {0, -150});
    panel->getGoldNumText = amount;
    Button* close = SB::ActionButton(card, "closeBtn", "", "UI/Button/Confirm", {300, 96}, 36);
    SB::Label("common_04", close->gameObject(), "", 36, {0, 0}, {280, 90}, true, Color::white());
    SB::Place(close->gameObject(), {0, -250});
    panel->closeBtn = close;
    // The target hangs under the root, not the card, because the coins end their flight above the
    // card's top edge.
    GameObject* target = UI::CreateUIObject("goldTargetPoint", root);
    SB::Place(target, {10, 605});
    panel->goldTargetPoint = target;
    // The flight component sits on the coin picture itself, which is also its starting point; the
    // panel only needs the reference to call RunAni.
    auto* burst = coin->gameObject()->AddComponent<FlyCoinAni>();
    burst->coinObjPrefab = engine::World::Current().resources().LoadTemplate("Prefabs/UIPrefabs/GoldPrefab");
    burst->fromPosObj = coin->gameObject();
    burst->toPosObj = target;
    burst->parent = root;
    panel->onlineRewardFlyCoinInstance = burst;
    auto* names = root->AddComponent<NamedTexts>();
    // The button's label is found again by its object name, so the name given to SB::Label above
    // and the one here must stay the same.
    names->texts = {title, close->gameObject()->FindChild("common_04")->GetComponent<Text>()};
}
