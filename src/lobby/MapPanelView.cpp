/*
 * Builds the map panel's objects from the arena catalogue and hands the entries to MapPanel. The
 * names and child order made here are a contract with that class: it finds NameTxt and UnLockText
 * by path, and takes children 0 and 1 of an entry as the lock. Texts are created empty, since
 * MapPanel fills them at each showing.
 */
#include "lobby/MapPanelView.h"

#include <string>

#include "data/tables/ArenaCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenBuild.h"
#include "lobby/LobbyViewParts.h"
#include "lobby/MapPanel.h"

using namespace engine;
using SB = ScreenBuild;

void MapPanelView::Build(GameObject& rootRef) {
    GameObject* root = LobbyViewParts::DimmedRoot(rootRef, 0.6f);
    // Two cards a row; the card grows with the rows of the catalogue.
    const ArenaCatalogue& maps = ArenaCatalogue::Get();
    // Rounds up, so an odd last entry gets a row of its own: 4 entries make 2 rows and a card 900
    // high, 5 make 3 rows and 1300.
    const int rows = (maps.EntryCount() + 1) / 2;
    GameObject* card = SB::Card(root, "Card", {680, 100.0f + 400.0f * float(rows)}, 0, "", nullptr);
    SB::Place(card, {0, -20});
    auto* panel = root->AddComponent<MapPanel>();
    panel->backButton = SB::CloseCross(card, "backButton");
    for (int i = 0; i < maps.EntryCount(); ++i) {
        const std::string sea = "UI/Circle/" + maps.Entry(i).tint;
        Image* bg = UI::CreateImage("Map_" + std::to_string(i), card, "UI/Panel/MapEntry", {300, 380});
        bg->type = Image::Type::Sliced;
        // Even entries go left, odd ones right, and the rows are centred on the card. With 2 rows,
        // entry 0 sits at (-160, 200) and entry 3 at (160, -200).
        SB::Place(bg->gameObject(), {i % 2 ? 160.0f : -160.0f, 200.0f * float(rows - 1) - 400.0f * float(i / 2)});
        auto* b = bg->gameObject()->AddComponent<Button>();
        b->targetGraphic = bg;
        // Children 0 and 1: the lock overlays (every map is open, so they are hidden when shown).
        Image* lockShade = SB::Picture("LockShade", bg->gameObject(), "UI/Panel/MapLock", {0, 0}, {300, 380});
        lockShade->color = Color(0.1f, 0.12f, 0.18f, 0.55f);
        SB::Picture("LockIcon", bg->gameObject(), "UI/Panel/Lock", {0, 0}, {70, 84});
        Image* island = SB::Picture("Island", bg->gameObject(), sea, {0, 0}, {220, 220});
        SB::Place(island->gameObject(), {0, 40});
        SB::Place(SB::Picture("Sand", island->gameObject(), "UI/Circle/#F2D27A", {0, 0}, {150, 150})->gameObject(), {0, 0});
        if (i == 0) SB::Label("Mark", island->gameObject(), "?", 90, {0, 0}, {150, 150}, false, Color::Hex(0x2B3442));
        else SB::Place(SB::Picture("Lagoon", island->gameObject(), sea, {0, 0}, {60, 60})->gameObject(), {0, 0});
        Image* nameBg = SB::Picture("MapNameBg", bg->gameObject(), "UI/Header/MapName", {0, 0}, {270, 64});
        nameBg->type = Image::Type::Sliced;
        SB::Place(nameBg->gameObject(), {0, -108});
        SB::Label("NameTxt", nameBg->gameObject(), "", 28, {0, 0}, {260, 60}, true, Color::white());
        if (i == 0) {
            // The random entry needs no crowns: no lock, no lock text.
            lockShade->gameObject()->SetActive(false);
            bg->gameObject()->FindChild("LockIcon")->SetActive(false);
        } else {
            Text* lock = SB::Label("UnLockText", bg->gameObject(), "", 20, {0, 0}, {280, 50}, false, SB::kMuted);
            SB::Place(lock->gameObject(), {0, -158});
        }
        // Added in catalogue order, which makes the position in grids equal to the map index.
        panel->grids.emplace_back(bg->gameObject());
    }
}
