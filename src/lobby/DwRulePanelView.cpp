/*
 * Lays out the rules popup under a given root and hands the widgets to DwRulePanel, which wires
 * the clicks and fills in the words. Build adds the stretch, the dimmed backdrop, the card with
 * its badges and crown, and the rule text.
 */
#include "lobby/DwRulePanelView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/screen/ScreenBuild.h"
#include "lobby/DwRulePanel.h"

using namespace engine;
using SB = ScreenBuild;

void DwRulePanelView::Build(GameObject& rootRef) {
    GameObject* root = &rootRef;
    root->AddComponent<RectTransform>()->Stretch();
    Image* dim = SB::Dimmer(root, "bgCloseBtn", 0.6f);
    // The backdrop has to receive touches, since it is itself the button that closes the popup.
    dim->raycastTarget = true;
    auto* bg = dim->gameObject()->AddComponent<Button>();
    bg->transition = Selectable::Transition::None;
    auto* panel = root->AddComponent<DwRulePanel>();
    panel->bgCloseBtn = bg;
    Text* title = nullptr;
    GameObject* card = SB::Card(root, "Card", {660, 700}, 110, "level_01", &title);
    SB::Place(card, {0, 0});
    panel->closeBtn = SB::CloseCross(card, "closeBtn");
    panel->allText.emplace_back(title);
    // Three badges climbing, and the rule in words under them.
    const char* badges[] = {"DuanWei/Black iron", "DuanWei/Bronze", "DuanWei/Silver"};
    for (int i = 0; i < 3; ++i) {
        Image* b = SB::Picture("Badge" + std::to_string(i), card, badges[i], {0, 0}, {110, 110});
        // Steps 190 to the right and 20 up per badge: (-190, 150), (0, 170), (190, 190).
        SB::Place(b->gameObject(), {-190.0f + 190.0f * float(i), 150.0f + 20.0f * float(i)});
    }
    SB::Place(SB::Picture("Crown", card, "UI/Icon/Crown", {0, 0}, {70, 70})->gameObject(), {0, 40});
    // Created empty; DwRulePanel looks up its words by the object name, so tooltip_03 must remain
    // a valid text id.
    Text* rule = SB::Label("tooltip_03", card, "", 28, {0, 0}, {580, 260}, false, SB::kInk);
    SB::Place(rule->gameObject(), {0, -160});
    panel->allText.emplace_back(rule);
}
