/*
 * Builds the lobby's lasting menu: a top bar with the badge, the experience bar and two currency
 * readouts, and a bottom bar with three tabs. The widgets are wired into manager components that
 * sit on the two holders. Each holder is switched off while it is filled and on again at the end,
 * so its managers become active with their fields in place. A holder that is null or already has
 * its manager is skipped, so a repeated Build adds nothing.
 */
#include "lobby/LobbyMenuView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenBuild.h"
#include "framework/widgets/SettingLuanguageTxt.h"
#include "lobby/DownMenuManager.h"
#include "lobby/GoldMainPrefabManager.h"
#include "lobby/TopIconParentManager.h"

using namespace engine;
using SB = ScreenBuild;

namespace {

const Color kInk = Color::Hex(0x2B3442);

// Starts hidden and without text. Rich text is switched on here so that the text set later may
// carry markup.
GameObject* Bubble(GameObject* parent, const std::string& name, Vector2 pos) {
    Image* b = SB::Picture(name, parent, "UI/Panel/Bubble", pos, {400, 190});
    Text* t = SB::Label("Text", b->gameObject(), "", 22, {0, 0}, {370, 170}, false, kInk);
    t->supportRichText = true;
    b->gameObject()->SetActive(false);
    return b->gameObject();
}

// A currency readout: icon, number, an info button over it and a "+" at its right.
void Currency(GameObject* bar, const std::string& name, const std::string& icon, float x, Text** num, Button** info, Button** add) {
    Image* pill = SB::Picture(name, bar, "UI/Panel/Pill", {x, 0}, {220, 64});
    SB::Picture("Icon", pill->gameObject(), icon, {-88, 0}, {58, 58});
    *num = SB::Label("Num", pill->gameObject(), "0", 30, {10, 0}, {130, 56}, false, kInk);
    // An invisible picture still takes taps once raycastTarget is set. It ends just short of the
    // "+" button, so the two do not compete: 170 wide at -20 reaches 65, and 50 wide at 92 begins
    // at 67.
    Image* hit = SB::Picture("InfoBtn", pill->gameObject(), "UI/Solid/#00000000", {-20, 0}, {170, 64});
    hit->raycastTarget = true;
    *info = hit->gameObject()->AddComponent<Button>();
    *add = SB::Button("AddBtn", pill->gameObject(), "UI/Button/Confirm", {92, 0}, {50, 50});
    SB::Label("Plus", (*add)->gameObject(), "+", 36, {0, 2}, {50, 50});
}

// Makes one tab: a hidden highlight, a transparent button with icon and text, and a hidden red
// dot. The highlight is made before the button so that it lies behind it, and it is appended to
// allShadows, so the order of the calls fixes the indexes there. Tabs 240 wide placed 250 apart
// leave a gap of 10.
Button* Tab(GameObject* bar, const std::string& name, const std::string& textId, float x, const std::string& icon,
            SettingLuanguageTxt* lang, DownMenuManager* m) {
    Image* shadow = SB::Picture("Shadow", bar, "UI/Header/Tab", {x, 0}, {240, 124});
    m->allShadows.emplace_back(shadow->gameObject());
    shadow->gameObject()->SetActive(false);
    Button* b = SB::Button(name, bar, "UI/Solid/#00000000", {x, 0}, {240, 124});
    SB::Picture("Icon", b->gameObject(), icon, {0, 16}, {64, 64});
    SB::TextById(textId, b->gameObject(), 26, {0, -38}, {230, 40}, lang);
    GameObject* dot = SB::Picture("RedDot", b->gameObject(), "UI/Circle/#FF3B30", {44, 46}, {26, 26})->gameObject();
    dot->SetActive(false);
    // The dot is handed over by the tab's name, so a renamed tab would lose it. The hall tab
    // matches neither name, and its dot is given to no list.
    if (name == "taskMenuBtn") m->taskEffAnim.emplace_back(dot);
    if (name == "skinMenuBtn") m->skinEffAnim.emplace_back(dot);
    return b;
}

}  // namespace

void LobbyMenuView::Build(GameObject* top, GameObject* down) {
    if (top && !top->GetComponent<TopIconParentManager>()) {
        top->SetActive(false);
        GameObject* bar = SB::Group("TopBar", top, {0, 605}, {750, 110});
        // The strip runs on past the screen's top edge, so no line of the scene shows above it.
        Image* strip = SB::Picture("Strip", bar, "UI/Solid/#0B3C8C", {0, 8}, {750, 126});
        strip->color = Color(0.04f, 0.24f, 0.55f, 0.55f);
        auto* m = top->AddComponent<TopIconParentManager>();
        Image* badgeBtn = SB::Picture("curDwBtn", bar, "UI/Solid/#00000000", {-305, 0}, {120, 110});
        badgeBtn->raycastTarget = true;
        badgeBtn->gameObject()->AddComponent<Button>();
        Image* badge = SB::Picture("curDwImg", badgeBtn->gameObject(), "DuanWei/Black iron", {0, 6}, {86, 86});
        badge->raycastTarget = true;
        badge->gameObject()->AddComponent<Button>();
        m->curDwImg = badge;
        GameObject* upDot = SB::Picture("UpDot", badgeBtn->gameObject(), "UI/Circle/#FF3B30", {40, 38}, {24, 24})->gameObject();
        m->dwTipAnim = {badge->gameObject(), upDot};
        SB::Picture("Crown", bar, "UI/Icon/Crown", {-212, 18}, {40, 40});
        m->curExpTxt = SB::Label("curExpTxt", bar, "0", 26, {-160, 18}, {90, 36});
        Image* track = SB::Bar("ExpBar", bar, {-185, -22}, {130, 18}, "UI/Solid/#FFB300");
        // SB::Bar must supply a child called "fillAmount"; the manager holds that fill, not the
        // track around it.
        m->curDwExp = track->gameObject()->FindChild("fillAmount")->GetComponent<Image>();
        auto* g = top->AddComponent<GoldMainPrefabManager>();
        Text* gold = nullptr;
        Text* diamond = nullptr;
        Button *goldInfo = nullptr, *goldAdd = nullptr, *diamondInfo = nullptr, *diamondAdd = nullptr;
        // Currency writes its three results without a null test, so each call must pass real
        // addresses.
        Currency(bar, "Gold", "UI/Icon/Coin", 10, &gold, &goldInfo, &goldAdd);
        Currency(bar, "Diamond", "UI/Icon/Diamond", 250, &diamond, &diamondInfo, &diamondAdd);
        m->goldNumTxt = gold;
        m->diamondNumTxt = diamond;
        g->glodTipBtn = goldInfo;
        g->addGoldBtn = goldAdd;
        g->diamondTipBtn = diamondInfo;
        g->addDiamondBtn = diamondAdd;
        g->goldTip = Bubble(top, "goldTip", {10, 440});
        g->diamondTip = Bubble(top, "diamondTip", {160, 440});
        // Both managers refer to the same two bubbles: one by currency, the other as a single
        // list.
        m->allTipKuang = {g->goldTip, g->diamondTip};
        top->SetActive(true);
    }
    if (down && !down->GetComponent<DownMenuManager>()) {
        down->SetActive(false);
        SettingLuanguageTxt* lang = SB::LanguageTexts(down);
        GameObject* bar = SB::Group("TabBar", down, {0, -602}, {750, 130});
        SB::Picture("Strip", bar, "UI/Panel/TabBar", {0, 0}, {750, 130});
        // The manager must exist before the first tab, because Tab appends its highlight and dot
        // to the manager's lists.
        auto* m = down->AddComponent<DownMenuManager>();
        m->taskMenuBtn = Tab(bar, "taskMenuBtn", "main_07", -250, "UI/Icon/Star", lang, m);
        m->hallMenuBtn = Tab(bar, "hallMenuBtn", "main_06", 0, "UI/Icon/Crown", lang, m);
        m->skinMenuBtn = Tab(bar, "skinMenuBtn", "main_14", 250, "UI/Icon/Coin", lang, m);
        m->allShadows[0].get()->SetActive(false);
        // Highlights in tab order: hall, tasks, garage.
        std::swap(m->allShadows[0], m->allShadows[1]);
        // The tabs were made as tasks, hall, garage, so index 0 held the tasks highlight until the
        // swap. Now it is the hall's, the one tab lit at the start.
        m->allShadows[0]->SetActive(true);
        down->SetActive(true);
    }
}
