/*
 * Lays out the language chooser and registers it as a dialog template. Register ties the dialog's
 * path to Build, which creates the dimmed card and its two buttons and passes them to SetUpPanel,
 * whose Start attaches the presses.
 */
#include "lobby/SetUpPanelView.h"

#include <string>

#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/panels/UIPath.h"
#include "framework/screen/ScreenBuild.h"
#include "framework/widgets/SettingLuanguageTxt.h"
#include "lobby/SetUpPanel.h"

using engine::GameObject;

namespace {

void Build(GameObject& rootRef) {
    GameObject* root = &rootRef;
    root->AddComponent<engine::RectTransform>()->Stretch();
    // As a raycast target the dimmer takes touches that miss the card, so they do not reach the
    // screen beneath.
    ScreenBuild::Dimmer(root, "Dim", 0.6f)->raycastTarget = true;
    engine::Text* title = nullptr;
    GameObject* card = ScreenBuild::Card(root, "Card", {560, 470}, 110, "setting_06", &title);
    ScreenBuild::Place(card, {0, 40});
    // The title follows the language as it changes.
    title->SetText(AccountData::FromLanguageSettingTxt("setting_06"));
    // Only the title joins the texts that are redrawn on a language change; the button captions
    // are fixed and stay out.
    ScreenBuild::LanguageTexts(root)->allTxt.emplace_back(title);
    auto* panel = root->AddComponent<SetUpPanel>();
    // Each language is named in itself, so that a player who cannot read the other finds theirs.
    engine::Button* zh = ScreenBuild::ActionButton(card, "chineseBtn", "简体中文", "UI/Button/Blue", {420, 104}, 36);
    ScreenBuild::Place(zh->gameObject(), {0, 40});
    // The two centres lie 150 apart, which leaves a gap of 46 between buttons 104 high.
    engine::Button* en = ScreenBuild::ActionButton(card, "englishBtn", "English", "UI/Button/Blue", {420, 104}, 36);
    ScreenBuild::Place(en->gameObject(), {0, -110});
    panel->chineseBtn = zh;
    panel->englishBtn = en;
}

}  // namespace

void SetUpPanelView::Register(engine::Resources& resources) {
    // The last part of the path is the name that SetUpPanel::Choose closes, so the two must change
    // together.
    resources.RegisterTemplate(std::string(UIPath::kDialogFolder) + "SetUpPanel", Build);
}
