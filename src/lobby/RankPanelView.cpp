/*
 * Builds the rank popup as a fixed picture: a card with a crown and five numbered rows, with no
 * player data read. It then gives RankPanel the image, the sprite list and the close button it
 * works with.
 */
#include "lobby/RankPanelView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/screen/ScreenBuild.h"
#include "lobby/LobbyViewParts.h"
#include "lobby/RankPanel.h"

using namespace engine;
using SB = ScreenBuild;

void RankPanelView::Build(GameObject& rootRef) {
    GameObject* root = LobbyViewParts::DimmedRoot(rootRef, 0.6f);
    auto* panel = root->AddComponent<RankPanel>();
    // RankPanel finds this object by the name BG to scale it, so everything that should pop in
    // must sit under it.
    GameObject* bg = SB::Card(root, "BG", {640, 820}, 0, "", nullptr);
    Image* crown = SB::Picture("Crown", bg, "UI/Icon/Crown", {0, 0}, {120, 120});
    SB::Place(crown->gameObject(), {0, 330});
    Image* pic = SB::Picture("curLanguageImage", bg, "UI/Panel/RankBoard", {0, 0}, {560, 600});
    pic->type = Image::Type::Sliced;
    pic->color = Color::Hex(0xEEF2F8);
    SB::Place(pic->gameObject(), {0, -60});
    for (int i = 0; i < 5; ++i) {
        Image* row = SB::Picture("Row" + std::to_string(i), pic->gameObject(), "UI/Header/RankRow", {0, 0}, {520, 90});
        row->type = Image::Type::Sliced;
        row->color = Color(1, 1, 1, i == 0 ? 1.0f : 0.75f);
        // Rows are 110 apart around the picture's centre: 220, 110, 0, -110, -220.
        SB::Place(row->gameObject(), {0, 220.0f - 110.0f * float(i)});
        SB::Place(SB::Picture("Crown", row->gameObject(), "UI/Icon/Crown", {0, 0}, {56, 56})->gameObject(), {-210, 0});
        SB::Label("Place", row->gameObject(), std::to_string(i + 1), 36, {0, 0}, {80, 80}, true, Color::white());
    }
    panel->curLanguageImage = pic;
    // One entry for each index RankPanel can pick, 0 or 1; both show the same board.
    panel->allLanguageSprites = {"UI/Panel/RankBoard", "UI/Panel/RankBoard"};
    panel->closeBtn = SB::CloseCross(bg, "closeBtn");
}
