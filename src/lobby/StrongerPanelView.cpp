/*
 * Builds the object tree of the strengthen offer and hands its parts to the StrongerPanel
 * component. Labels are created empty: the panel fills them in OnEnable, using object names as
 * text keys, so the names given here are data and not just labels for the tree.
 */
#include "lobby/StrongerPanelView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenBuild.h"
#include "lobby/LobbyViewParts.h"
#include "lobby/StrongerPanel.h"

using namespace engine;
using SB = ScreenBuild;

void StrongerPanelView::Build(GameObject& rootRef) {
    GameObject* root = LobbyViewParts::DimmedRoot(rootRef, 0.65f);
    auto* panel = root->AddComponent<StrongerPanel>();
    GameObject* view = SB::Card(root, "view", {640, 820}, 110, "common_08", nullptr);
    SB::Place(view, {0, 40});
    // Only this card is scaled by the opening animation; the dimmed root and the start button keep
    // their size.
    panel->view = view;
    // Card was given no pointer for its title, so the title is found by path, and "common_08" must
    // match the name passed to Card.
    panel->titleTxt = view->FindChild("Header/common_08")->GetComponent<Text>();
    Text* sub = SB::Label("common_09", view, "", 30, {0, 0}, {560, 50}, false, SB::kMuted);
    SB::Place(sub->gameObject(), {0, 240});
    panel->titleMTxt = sub;
    Image* glow = SB::Picture("Glow", view, "UI/Circle/#FFE082", {0, 0}, {260, 260});
    glow->color = Color(1, 0.88f, 0.4f, 0.45f);
    SB::Place(glow->gameObject(), {0, 90});
    Image* bolt = SB::Picture("Crown", view, "UI/Icon/Crown", {0, 0}, {150, 150});
    SB::Place(bolt->gameObject(), {0, 90});
    const char* stats[] = {"carlist_06", "carlist_07", "carlist_08"};
    Text* rows[3];
    for (int i = 0; i < 3; ++i) {
        Image* pill = SB::Picture(std::string("Row") + std::to_string(i), view, "UI/Header/StatRow", {0, 0}, {520, 62});
        pill->type = Image::Type::Sliced;
        // The rows sit 74 apart, at y = -70, -144 and -218.
        SB::Place(pill->gameObject(), {0, -70.0f - 74.0f * float(i)});
        rows[i] = SB::Label(stats[i], pill->gameObject(), "", 32, {0, 0}, {500, 58}, true, Color::white());
    }
    panel->speedTxt = rows[0];
    panel->impactTxt = rows[1];
    panel->stabilityTxt = rows[2];
    // This wrapper exists to carry the text key, because the button inside is named "receiveBtn"
    // and the panel reads the key from the button's parent.
    GameObject* adParent = UI::CreateUIObject("common_08", view);
    engine::RT(adParent)->SetSizeDelta({420, 110});
    SB::Place(adParent, {0, -330});
    Button* receive = SB::ActionButton(adParent, "receiveBtn", "", "UI/Button/Ad", {420, 110}, 36);
    SB::Place(SB::Picture("Play", receive->gameObject(), "UI/Icon/Play", {0, 0}, {56, 56})->gameObject(), {-150, 0});
    if (GameObject* t = receive->gameObject()->FindChild("Text")) SB::Place(t, {30, 0});
    panel->receiveBtn = receive;
    Button* start = SB::ActionButton(root, "box_10", "", "UI/Button/Grey", {300, 84}, 30);
    start->gameObject()->SetTag("StronggerStart");
    SB::Place(start->gameObject(), {0, -470});
    panel->startBtn = start;
}
