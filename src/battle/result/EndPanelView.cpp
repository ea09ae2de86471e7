/*
 * Lays out the result screen in code and registers it, along with the flying coin, under resource
 * paths. Register hands the two builder functions to the resource store; Build then fills a given
 * root object from the background up to the level badge. Widgets whose content depends on the
 * match are stored in fields of the EndPanel component on the root, so that component can fill
 * them without searching the tree. Build loads the coin template by its path, so the coin has to
 * be registered before a panel is built.
 */
#include "battle/result/EndPanelView.h"

#include <string>

#include "battle/result/EndPanel.h"
#include "battle/result/EndPanelAnimation.h"
#include "battle/result/EndPanelAnimationView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/effects/FlyCoinAni.h"
#include "framework/effects/SettingScaleAnim.h"
#include "framework/panels/UIPath.h"
#include "framework/screen/ScreenBuild.h"
#include "framework/widgets/JumpingNumberTextComponent.h"
#include "framework/widgets/SettingLuanguageTxt.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using SB = ScreenBuild;

namespace {

const Color kInk = Color::Hex(0x2B3442);
// Enough reel columns for the most gold a match of the largest arena pays (3 digits for 10 cars).
constexpr int kMostCars = 10;

// Flying coins pass over the buttons, so the image takes no raycasts; otherwise a coin in flight
// could swallow a tap meant for the button beneath it.
void Coin(GameObject& g) {
    g.AddComponent<engine::RectTransform>()->SetSizeDelta({44, 44});
    auto* img = g.AddComponent<engine::Image>();
    img->sprite = "UI/Icon/Coin";
    img->raycastTarget = false;
}

// The host both carries the component and marks the starting point, while target is where the
// coins end. The coins get layer as their parent, so they don't become children of the button they
// start from.
FlyCoinAni* Burst(GameObject* host, GameObject* target, GameObject* layer) {
    auto* burst = host->AddComponent<FlyCoinAni>();
    burst->coinObjPrefab = engine::World::Current().resources().LoadTemplate(EndPanelView::kCoinPath);
    burst->fromPosObj = host;
    burst->toPosObj = target;
    burst->parent = layer;
    return burst;
}

void Build(GameObject& rootRef) {
    GameObject* root = &rootRef;
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* panel = root->AddComponent<EndPanel>();
    SettingLuanguageTxt* lang = SB::LanguageTexts(root);

    // Background: a bright blue field for a win, slate for a loss; takes every touch.
    engine::Image* bg = engine::UI::CreateImage("curBG", root, "UI/Solid/#2F74E8");
    // The background stretches with the root, unlike the effect groups below, which keep a fixed
    // 750 by 1334.
    SB::Stretch(bg->gameObject());
    bg->raycastTarget = true;
    panel->curBG = bg;
    // Win comes first and loss second, here as well as in kuangTypeSprites and allBgAnimPars. Keep
    // the three lists in the same order, so that one index picks a matching set.
    panel->bgTypeSprites = {"UI/Solid/#2F74E8", "UI/Solid/#46546B"};
    GameObject* win = SB::Group("WinEffect", root, {0, 0}, {750, 1334});
    SB::Picture("Glow", win, "UI/Circle/#8FD3FF", {0, 430}, {720, 400})->color = Color(0.56f, 0.83f, 1.0f, 0.35f);
    SB::Picture("Crown", win, "UI/Icon/Crown", {0, 585}, {150, 150});
    // Each row is x, y and side length: {-300, 560, 60} puts a 60 by 60 star at x -300, y 560.
    const float stars[][3] = {{-300, 560, 60}, {290, 600, 70}, {-220, 660, 40}, {230, 500, 44}, {-330, 420, 36}, {330, 380, 40}};
    for (auto& s : stars) SB::Picture("Star", win, "UI/Icon/Star", {s[0], s[1]}, {s[2], s[2]});
    GameObject* lose = SB::Group("LoseEffect", root, {0, 0}, {750, 1334});
    // Each row is x, y and width; the height is 0.45 of the width, so the 220 wide cloud is 99
    // high and the circle sprite flattens into an ellipse.
    const float clouds[][3] = {{-230, 600, 220}, {200, 560, 260}, {20, 640, 160}};
    for (auto& c : clouds) SB::Picture("Cloud", lose, "UI/Circle/#9AA4B2", {c[0], c[1]}, {c[2], c[2] * 0.45f})->color = Color(0.75f, 0.8f, 0.86f, 0.55f);
    panel->allBgAnimPars = {win, lose};

    panel->paiMingShowTxt = SB::Label("paiMingShowTxt", root, "", 64, {0, 470}, {700, 96});

    // Crowns gained, shown first.
    GameObject* crownRow = SB::Group("CrownRow", root, {0, 375}, {300, 70});
    SB::Picture("Icon", crownRow, "UI/Icon/Crown", {-50, 0}, {60, 60});
    panel->curGetExpTxt = SB::Label("curGetExpTxt", crownRow, "+0", 44, {40, 0}, {140, 64});

    // Score card.
    engine::Image* card = SB::Picture("kuangImg", root, "UI/Panel/EndWin", {0, 180}, {620, 300});
    panel->kuangImg = card;
    panel->kuangTypeSprites = {"UI/Panel/EndWin", "UI/Panel/EndLoss"};
    GameObject* scoreRow = SB::Group("ScoreRow", card->gameObject(), {0, 90}, {560, 70});
    panel->scoreLabelTxt = SB::Label("scoreLabelTxt", scoreRow, "得分", 32, {-150, 0}, {240, 64}, false, kInk);
    panel->rankTxt = SB::Label("rankTxt", scoreRow, "", 38, {150, 0}, {260, 64}, false, Color::Hex(0x3A7BFF));
    GameObject* killRow = SB::Group("KillRow", card->gameObject(), {0, 10}, {560, 70});
    panel->killLabelTxt = SB::Label("killLabelTxt", killRow, "杀敌", 32, {-150, 0}, {240, 64}, false, kInk);
    panel->killTxt = SB::Label("killTxt", killRow, "", 38, {150, 0}, {260, 64}, false, Color::Hex(0xE5533D));
    GameObject* goldRow = SB::Group("GoldRow", card->gameObject(), {0, -75}, {560, 70});
    SB::Picture("Coin", goldRow, "UI/Icon/Coin", {-150, 0}, {56, 56});
    panel->restartGoldNumTxt = SB::Label("restartGoldNumTxt", goldRow, "", 38, {150, 0}, {260, 64}, false, Color::Hex(0xC98A00));

    // The car's division.
    engine::Image* dw = SB::Picture("carDwParent", root, "UI/Panel/EndDivision", {0, -60}, {620, 150});
    panel->carDwParent = dw->gameObject();
    // The panel is given only the row's parent object. The badge, its numeral and the exp text get
    // no field here, so keep their names and nesting when changing this block.
    engine::Image* badge = SB::Picture("carDw", dw->gameObject(), "DuanWei/Black iron", {-220, 0}, {110, 110});
    SB::Label("dWText", badge->gameObject(), "I", 30, {0, -4}, {100, 44});
    engine::Image* track = SB::Bar("BgKuang", dw->gameObject(), {60, -12}, {400, 40}, "UI/Solid/#FFB300");
    SB::Label("expText", track->gameObject(), "0/15", 26, {0, 0}, {400, 40});
    SB::Picture("Crown", dw->gameObject(), "UI/Icon/Crown", {60, 38}, {50, 50});

    // A box won in the match.
    GameObject* box = SB::Group("boxText", root, {0, -210}, {620, 110});
    panel->boxText = box;
    panel->boxImg = SB::Picture("boxImg", box, "UI/Box/Gold", {-120, 0}, {110, 96});
    ScreenBuild::ChestTrim(panel->boxImg->gameObject());
    // Same order as the box kinds in AccountData: 0 gold, 1 silver, 2 bronze.
    panel->boxTypeSprites = {"UI/Box/Gold", "UI/Box/Silver", "UI/Box/Bronze"};
    SB::TextById("box_01", box, 36, {70, 0}, {300, 64}, lang);

    // Tripled payout for an ad.
    engine::Button* triple = SB::Button("tripleBtn", root, "UI/Button/Ad", {0, -345}, {460, 110});
    panel->tripleBtn = triple;
    SB::Picture("Play", triple->gameObject(), "UI/Icon/Play", {-175, 0}, {64, 64});
    SB::TextById("common_03", triple->gameObject(), 26, {30, 24}, {360, 40}, lang);
    panel->multileGoldTxt = SB::Label("multileGoldTxt", triple->gameObject(), "+0", 36, {30, -18}, {360, 50});

    // Collect: its label and the gold reel (the reel's holder is the button, shown with it).
    engine::Button* collect = SB::Button("restartBtn", root, "UI/Button/Confirm", {0, -485}, {400, 110});
    panel->restartBtn = collect;
    SB::TextById("common_04", collect->gameObject(), 36, {-90, 0}, {180, 64}, lang);
    GameObject* reel = SB::Group("lunbokuang", collect->gameObject(), {80, 0}, {200, 80});
    panel->lunbokuang = reel;
    SB::Picture("Coin", reel, "UI/Icon/Coin", {-70, 0}, {52, 52});
    // The reel is off while its component is added and the digit lists are filled, and on again
    // afterwards, so work done on enabling finds complete lists instead of empty ones.
    reel->SetActive(false);
    auto* jump = reel->AddComponent<JumpingNumberTextComponent>();
    int columns = JumpingNumberTextComponent::ColumnsFor(JumpingNumberTextComponent::MaxMatchGold(kMostCars));
    for (int i = 0; i < columns; ++i) {
        // Columns run from right to left in steps of 38, which leaves 2 between cells 36 wide:
        // three columns stand at x 60, 22 and -16. A fourth would land at -54, close to the coin
        // at -70, so a larger payout needs a new layout here.
        engine::Image* cell = SB::Picture("Digit" + std::to_string(i), reel, "UI/Solid/#1E9E57", {60.0f - 38.0f * float(i), 0}, {36, 56});
        // The mask clips both labels to their cell, so a digit rolling out of it doesn't show over
        // its neighbours or the button.
        cell->gameObject()->AddComponent<engine::RectMask2D>();
        // Two labels share each cell: "N" goes to _numbers and "U" to _unactiveNumbers. Both lists
        // gain one entry per column, so the same index means the same column in each.
        for (int k = 0; k < 2; ++k) {
            engine::Text* t = SB::Label(k ? "U" : "N", cell->gameObject(), "0", 40, {0, 0}, {36, 56});
            (k ? jump->_unactiveNumbers : jump->_numbers).emplace_back(t);
            // allLunTxt refers to the same labels as _numbers, in the same order; they are not
            // extra copies.
            if (!k) panel->allLunTxt.emplace_back(t);
        }
    }
    reel->SetActive(true);
    collect->gameObject()->AddComponent<SettingScaleAnim>();

    // Star for an ad.
    engine::Button* star = SB::Button("starADBtn", root, "UI/Button/Ad", {0, -610}, {300, 84});
    panel->starADBtn = star;
    SB::Picture("Play", star->gameObject(), "UI/Icon/Play", {-100, 0}, {48, 48});
    SB::Picture("Star", star->gameObject(), "UI/Icon/Star", {0, 0}, {56, 56});
    SB::Label("Num", star->gameObject(), "+1", 34, {80, 0}, {100, 56});

    // Where the coins and the exp star fly: the gold and level readouts of the top bar.
    GameObject* coinTarget = SB::Group("CoinTarget", root, {-290, 620}, {60, 60});
    panel->expAnimTargetPos = SB::Group("ExpTarget", root, {0, 620}, {60, 60});
    // One layer for the coins of both bursts, created after the buttons and before the level
    // badge.
    GameObject* coinLayer = SB::Group("Coins", root, {0, 0}, {750, 1334});
    Burst(triple->gameObject(), coinTarget, coinLayer);
    // This burst sits on a small child in the middle of the collect button, whereas the triple
    // button hosts its own burst directly.
    Burst(SB::Group("CoinBurst", collect->gameObject(), {0, 0}, {10, 10}), coinTarget, coinLayer);

    // The player level's badge, played over everything as the screen opens.
    EndPanelAnimation* levelBadge = EndPanelAnimationView::Build(root);
    panel->endPanelAnimation = levelBadge->gameObject();
    panel->winAnimBG = levelBadge->WinAnimBG;
}

}  // namespace

// Has to run before the panel is loaded by path. The box sprites are registered here because the
// panel uses "UI/Box/" paths, a prefix that RegisterGameSprites doesn't cover.
void EndPanelView::Register(engine::Resources& resources) {
    ScreenBuild::RegisterBoxSprites();
    resources.RegisterTemplate(kCoinPath, Coin);
    resources.RegisterTemplate(std::string(UIPath::kDialogFolder) + "EndPanel", Build);
}
