/*
 * Builds the tab bar's widgets in code and wires them into a DownMenuManager. Tab makes one button
 * with its highlight, icon, label and dot, and appends the highlight and dot to the manager's
 * lists, so the order of the calls decides the order of those lists. Build then rearranges the
 * highlights to match the tab numbers.
 */
#include "lobby/DownMenuView.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenBuild.h"
#include "framework/widgets/SettingLuanguageTxt.h"
#include "lobby/DownMenuManager.h"

using namespace engine;
using SB = ScreenBuild;

namespace {

Button* Tab(GameObject* bar, const std::string& name, const std::string& textId, float x, const std::string& icon,
            SettingLuanguageTxt* lang, DownMenuManager* m) {
    Image* shadow = SB::Picture("Shadow", bar, "UI/Header/Tab", {x, 0}, {240, 124});
    // Appended in call order, which is tasks, hall, garage.
    m->allShadows.emplace_back(shadow->gameObject());
    shadow->gameObject()->SetActive(false);
    Button* b = SB::Button(name, bar, "UI/Solid/#00000000", {x, 0}, {240, 124});
    SB::Picture("Icon", b->gameObject(), icon, {0, 16}, {64, 64});
    SB::TextById(textId, b->gameObject(), 26, {0, -38}, {230, 40}, lang);
    GameObject* dot = SB::Picture("RedDot", b->gameObject(), "UI/Circle/#FF3B30", {44, 46}, {26, 26})->gameObject();
    dot->SetActive(false);
    // The dot is registered by button name; the hall's dot goes into neither list and so stays
    // hidden.
    if (name == "taskMenuBtn") m->taskEffAnim.emplace_back(dot);
    if (name == "skinMenuBtn") m->skinEffAnim.emplace_back(dot);
    return b;
}

}  // namespace

void DownMenuView::Build(GameObject* down) {
    // A parent that already has the manager is left alone, so calling Build twice does not double
    // the bar.
    if (down && !down->GetComponent<DownMenuManager>()) {
        // Kept inactive until the buttons and highlights are assigned, because the manager's
        // OnEnable and Start use them.
        down->SetActive(false);
        SettingLuanguageTxt* lang = SB::LanguageTexts(down);
        GameObject* bar = SB::Group("TabBar", down, {0, -602}, {750, 130});
        SB::Picture("Strip", bar, "UI/Panel/TabBar", {0, 0}, {750, 130});
        auto* m = down->AddComponent<DownMenuManager>();
        m->taskMenuBtn = Tab(bar, "taskMenuBtn", "main_07", -250, "UI/Icon/Star", lang, m);
        m->hallMenuBtn = Tab(bar, "hallMenuBtn", "main_06", 0, "UI/Icon/Crown", lang, m);
        m->skinMenuBtn = Tab(bar, "skinMenuBtn", "main_14", 250, "UI/Icon/Coin", lang, m);
        m->allShadows[0].get()->SetActive(false);
        // Highlights in tab order: hall, tasks, garage.
        std::swap(m->allShadows[0], m->allShadows[1]);
        m->allShadows[0]->SetActive(true);
        down->SetActive(true);
    }
}
