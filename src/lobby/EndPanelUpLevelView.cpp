/*
 * Creates the level-up popup hidden and connects its widgets to EndPanelUpLevelAnim, which does
 * all the moving. The old and new icons and numerals share one group so that they flip together,
 * while the name and closing text hang from the root and stay still.
 */
#include "lobby/EndPanelUpLevelView.h"

#include "data/profile/AccountData.h"
#include "data/tables/Table_level.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/screen/ScreenBuild.h"
#include "garage/NamedTexts.h"
#include "lobby/EndPanelUpLevelAnim.h"

using namespace engine;
using SB = ScreenBuild;

void EndPanelUpLevelView::Build(GameObject* parent) {
    GameObject* root = SB::Group("UpLevelAnim", parent, {0, 0});
    SB::Stretch(root);
    // Deactivated before the animation component is added, so its OnEnable does not start playing
    // on a half-built popup.
    root->SetActive(false);
    // The whole screen closes it, once the new division is named.
    Image* dim = ScreenBuild::Dimmer(root, "closeBtn", 0.7f);
    dim->raycastTarget = true;
    auto* close = dim->gameObject()->AddComponent<Button>();
    close->transition = Selectable::Transition::None;
    auto* anim = root->AddComponent<EndPanelUpLevelAnim>();
    anim->closeBtn = close;
    // Replaces the component's default of one second per frame; the eight burst frames then last
    // 0.64 s.
    anim->timeDis = 0.08f;
    // A widening ring of light: the burst's frames.
    Image* burst = SB::Picture("image", root, "UI/Circle/#FFE082", {0, 120}, {520, 520});
    burst->color = Color(1, 0.9f, 0.5f, 0.55f);
    anim->image = burst;
    anim->sprites = {"UI/Circle/#FFF3C4", "UI/Circle/#FFE082", "UI/Circle/#FFD54F", "UI/Circle/#FFCA28", "UI/Circle/#FFC107",
                     "UI/Circle/#FFB300", "UI/Circle/#FFA000", "UI/Circle/#FF8F00"};
    GameObject* badge = SB::Group("upLevelAnimPar", root, {0, 120}, {260, 260});
    anim->upLevelAnimPar = badge;
    // The sprites given here are provisional: OnEnable sets the icons from the old and new levels.
    anim->dWIconLast = SB::Picture("dWIconLast", badge, "DuanWei/Black iron", {0, 0}, {240, 240});
    anim->dWIconNew = SB::Picture("dWIconNew", badge, "DuanWei/Bronze", {0, 0}, {240, 240});
    anim->dWTxt = SB::BadgeNumeral("dWTxt", badge, 240, 44);
    anim->dWTxtNew = SB::BadgeNumeral("dWTxtNew", badge, 240, 44);
    // Outside the badge group, so neither its scaling nor its rotation affects the name.
    anim->curDwTxt = SB::Label("curDwTxt", root, "", 52, {0, -80}, {600, 80});
    Text* other = SB::Label("common_05", root, "", 30, {0, -380}, {640, 50});
    anim->otherTxt = other;
    root->AddComponent<NamedTexts>()->texts = {other};
    for (int level = 1; level <= 31; ++level) {
        const Table_level::Data* row = Table_level::data().Find(level);
        // A missing table row still adds an icon. Skipping it would shift the later entries and
        // break the rule that level n is at n - 1.
        anim->allDwSprites.push_back(row ? "DuanWei/" + row->level_icon : "DuanWei/Black iron");
    }
}
