/*
 * Builds the settings card in code and fills in the references that SettingPanel works with.
 * Switch makes the three rows for sound, music and vibration; the nickname field and the language
 * dropdown are put together in Build. Most texts are created empty, because the panel writes them
 * when it starts. Object names matter here, as the panel finds the switch faces and some text ids
 * through them.
 */
#include "lobby/SettingPanelView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenBuild.h"
#include "lobby/LobbyViewParts.h"
#include "lobby/SettingPanel.h"

using namespace engine;
using SB = ScreenBuild;

namespace {

// Makes one row: a title on the left and a button on the right with an "on" and an "off" face
// stacked in the same place. The title comes back through titleTxt, the button as the result. The
// title string is both the object name and the id by which the panel finds its text.
Button* Switch(GameObject* parent, const std::string& name, const std::string& title, float y, Text** titleTxt) {
    *titleTxt = SB::Label(title, parent, "", 32, {0, 0}, {300, 60}, false, SB::kInk);
    (*titleTxt)->alignment = TextAnchor::MiddleLeft;
    SB::Place((*titleTxt)->gameObject(), {-150, y});
    Image* face = UI::CreateImage(name, parent, "", {200, 70});
    // Fully transparent: this image only gives the button an area to press, while the two faces on
    // it provide the look.
    face->color = Color(1, 1, 1, 0);
    SB::Place(face->gameObject(), {170, y});
    auto* b = face->gameObject()->AddComponent<Button>();
    b->targetGraphic = face;
    // The names "openBg" and "closeBg", and those of the captions inside them, are the ones the
    // panel searches for. Both faces start active until its first redraw hides one.
    Image* on = SB::Picture("openBg", face->gameObject(), "UI/Button/Confirm", {0, 0}, {200, 70});
    on->type = Image::Type::Sliced;
    SB::Label("openTxt", on->gameObject(), "", 30, {0, 0}, {190, 64}, true, Color::white());
    Image* off = SB::Picture("closeBg", face->gameObject(), "UI/Button/Grey", {0, 0}, {200, 70});
    off->type = Image::Type::Sliced;
    SB::Label("closeTxt", off->gameObject(), "", 30, {0, 0}, {190, 64}, true, Color::white());
    return b;
}

}  // namespace

void SettingPanelView::Build(GameObject& rootRef) {
    GameObject* root = LobbyViewParts::DimmedRoot(rootRef, 0.6f);
    Text* title = nullptr;
    // This title is named "titleTxt" and not after a text id, so the panel sets its text with an
    // explicit id.
    GameObject* card = SB::Card(root, "Card", {660, 860}, 110, "titleTxt", &title);
    SB::Place(card, {0, 20});
    auto* panel = root->AddComponent<SettingPanel>();
    panel->titleTxt = title;
    panel->backBtn = SB::CloseCross(card, "backBtn");
    Text* nameTitle = SB::Label("setting_02", card, "", 32, {0, 0}, {300, 60}, false, SB::kInk);
    nameTitle->alignment = TextAnchor::MiddleLeft;
    SB::Place(nameTitle->gameObject(), {-150, 250});
    panel->nickNameTitletxt = nameTitle;
    Image* field = UI::CreateImage("settingNickName", card, "UI/Panel/Field", {560, 80});
    field->type = Image::Type::Sliced;
    field->color = Color::Hex(0xEEF2F8);
    SB::Place(field->gameObject(), {0, 170});
    Text* fieldText = SB::Label("Text", field->gameObject(), "", 32, {0, 0}, {520, 70}, false, SB::kInk);
    fieldText->alignment = TextAnchor::MiddleLeft;
    auto* input = field->gameObject()->AddComponent<InputField>();
    // The field writes what is typed into this label, which is 40 narrower than the frame and so
    // keeps 20 free on each side.
    input->textComponent = fieldText;
    input->targetGraphic = field;
    panel->settingNickName = input;
    // A smaller, muted copy of the stored name below the field; it changes only once an edit has
    // been accepted.
    Text* shown = SB::Label("nickName", card, "", 26, {0, 0}, {400, 40}, false, SB::kMuted);
    SB::Place(shown->gameObject(), {0, 110});
    panel->nickName = shown;
    Text* t = nullptr;
    // One variable serves all three rows, so each title must be saved to the panel before the next
    // call overwrites it. The rows are 100 apart: 20, -80, -180.
    panel->soundBtn = Switch(card, "soundBtn", "setting_03", 20, &t);
    panel->soundTitleTxt = t;
    panel->musicBtn = Switch(card, "musicBtn", "setting_04", -80, &t);
    panel->musicTitleTxt = t;
    panel->vibrationBtn = Switch(card, "vibrationBtn", "setting_05", -180, &t);
    panel->vibrationTitleTxt = t;
    Text* langTitle = SB::Label("txtSetting_06", card, "", 32, {0, 0}, {300, 60}, false, SB::kInk);
    langTitle->alignment = TextAnchor::MiddleLeft;
    SB::Place(langTitle->gameObject(), {-150, -290});
    panel->txtSetting_06 = langTitle;
    Image* drop = UI::CreateImage("dropdownLanguage", card, "UI/Button/Blue", {240, 70});
    drop->type = Image::Type::Sliced;
    SB::Place(drop->gameObject(), {150, -290});
    Text* caption = SB::Label("Label", drop->gameObject(), "", 30, {0, 0}, {230, 64}, true, Color::white());
    auto* dropdown = drop->gameObject()->AddComponent<Dropdown>();
    dropdown->captionText = caption;
    dropdown->targetGraphic = drop;
    // The order is part of the contract: option 0 is stored as language 0, Chinese, and option 1
    // as language 1, English.
    dropdown->AddOptions({"简体中文", "English"});
    panel->dropdownLanguage = dropdown;
}
