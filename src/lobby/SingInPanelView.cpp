/*
 * Builds the sign-in card: six day cells in a grid, a wide cell for day 7 and one claim button
 * below. DayCell creates every cell with the same set of named children, which SingInPanel later
 * looks up to show a day as locked, open or claimed. Build stores the cells in day order, because
 * the panel finds a day by its index, and leaves most texts blank for the panel to write.
 */
#include "lobby/SingInPanelView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenBuild.h"
#include "garage/NamedTexts.h"
#include "lobby/LobbyViewParts.h"
#include "lobby/SingInPanel.h"

using namespace engine;
using SB = ScreenBuild;

namespace {

// Returns the cell's button and passes its day title back through title. A kind of 0 or more draws
// that box in the middle; a negative kind draws the day-7 chest.
Button* DayCell(GameObject* parent, int day, Vector2 pos, Vector2 size, int kind, Text** title) {
    Image* bg = UI::CreateImage("Day" + std::to_string(day), parent, "UI/Panel/SignDay", size);
    bg->type = Image::Type::Sliced;
    SB::Place(bg->gameObject(), pos);
    auto* b = bg->gameObject()->AddComponent<Button>();
    b->targetGraphic = bg;
    // The glow is 16 larger than the cell, so it stands out by 8 on each side and reads as a frame
    // round the open day.
    Image* kuang = SB::Picture("kuang", bg->gameObject(), "UI/Panel/Glow", {0, 0}, {size.x + 16, size.y + 16});
    kuang->type = Image::Type::Sliced;
    kuang->color = Color::Hex(0xFFB300);
    // Index 0 keeps the frame first among the children, ahead of the title, the box and the
    // covers.
    bg->gameObject()->FindChild("kuang")->SetSiblingIndex(0);
    *title = SB::Label("Title", bg->gameObject(), "", 26, {0, 0}, {size.x, 40}, false, SB::kInk);
    // In a cell 200 high this puts the title at 100 - 28 = 72 above the centre.
    SB::Place((*title)->gameObject(), {0, size.y / 2 - 28});
    if (kind >= 0) {
        Image* box = SB::Picture("Box", bg->gameObject(), SB::BoxSprite(kind), {0, 0}, {110, 96});
        SB::Place(box->gameObject(), {0, -10});
        SB::ChestTrim(box->gameObject());
    } else {
        // The day-7 chest: a larger gold box with a glow and a crown.
        Image* glow = SB::Picture("Glow", bg->gameObject(), "UI/Circle/#FFE082", {0, 0}, {220, 220});
        glow->color = Color(1, 0.88f, 0.4f, 0.5f);
        // The chest, its glow and its crown are shifted 120 to the left, which leaves the right of
        // the wide cell for its label.
        SB::Place(glow->gameObject(), {-120, -6});
        Image* box = SB::Picture("Box", bg->gameObject(), SB::BoxSprite(0), {0, 0}, {170, 146});
        SB::Place(box->gameObject(), {-120, -6});
        SB::ChestTrim(box->gameObject());
        Image* crown = SB::Picture("Crown", bg->gameObject(), "UI/Icon/Crown", {0, 0}, {70, 70});
        SB::Place(crown->gameObject(), {-120, 84});
    }
    // Covers the whole cell and is created after the box, so it dims the picture; the tick comes
    // later still and stays bright on top.
    Button* shadow = LobbyViewParts::Cover(bg->gameObject(), "shadow", "UI/Panel/SignShadow", Color(0.16f, 0.2f, 0.28f, 0.45f), size);
    (void)shadow;
    // The claimed mark: a green disc with a white tick.
    Button* get = LobbyViewParts::Cover(bg->gameObject(), "get", "UI/Circle/#2ECC71", Color::white(), {72, 72});
    // Sits in the lower right corner: for a cell of 200 by 200 the centre is at (60, -60), and the
    // disc of 72 ends 4 short of the edges.
    SB::Place(get->gameObject(), {size.x / 2 - 40, -size.y / 2 + 40});
    Image* shortStroke = SB::Picture("Tick1", get->gameObject(), "UI/Solid/#FFFFFF", {0, 0}, {12, 26});
    SB::Place(shortStroke->gameObject(), {-10, -4});
    // The two bars, turned 45 and -40 degrees, meet at the bottom and form the tick.
    shortStroke->gameObject()->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));
    Image* longStroke = SB::Picture("Tick2", get->gameObject(), "UI/Solid/#FFFFFF", {0, 0}, {12, 46});
    SB::Place(longStroke->gameObject(), {8, 2});
    longStroke->gameObject()->transform()->SetLocalRotation(Quaternion::Euler(0, 0, -40));
    return b;
}

}  // namespace

void SingInPanelView::Build(GameObject& rootRef) {
    GameObject* root = LobbyViewParts::DimmedRoot(rootRef, 0.6f);
    Text* title = nullptr;
    GameObject* card = SB::Card(root, "Card", {690, 1010}, 110, "common_12", &title);
    SB::Place(card, {0, 10});
    Button* close = SB::CloseCross(card, "closeBtn");
    Text* hint = SB::Label("common_14", card, "", 26, {0, 0}, {620, 70}, false, SB::kMuted);
    SB::Place(hint->gameObject(), {0, 350});
    auto* panel = root->AddComponent<SingInPanel>();
    panel->closeBtn = close;
    panel->txtCommon_14 = hint;
    // Title and hint are handed over because the panel writes them itself, using their object
    // names as text ids.
    panel->txtCommon_12 = title;
    for (int d = 1; d <= 6; ++d) {
        // Three cells to a row: day 5 gives column 1 and row 1, so it lands at (0, 0). A step of
        // 215 leaves 15 between cells of 200.
        int col = (d - 1) % 3, row = (d - 1) / 3;
        Text* t = nullptr;
        Button* b = DayCell(card, d, {-215.0f + 215.0f * float(col), 215.0f - 215.0f * float(row)}, {200, 200},
                            panel->allBoxType[size_t(d - 1)], &t);
        // Added in day order, so day d is found at index d - 1; the panel relies on there being
        // six.
        panel->allDayBtns.emplace_back(b);
        panel->allDayTitleTxt.emplace_back(t);
    }
    Text* t7 = nullptr;
    Button* seven = DayCell(card, 7, {0, -205}, {630, 200}, -1, &t7);
    // The day-7 cell has a label of its own in place of a numbered title, and its title is not
    // added to allDayTitleTxt.
    t7->SetText("");
    Text* sevenLabel = SB::Label("carlist_25", seven->gameObject(), "", 32, {0, 0}, {360, 60}, false, SB::kInk);
    SB::Place(sevenLabel->gameObject(), {110, 0});
    // The panel switches the frame only for days 1 to 6, so here it is turned off once and for
    // all.
    seven->gameObject()->FindChild("kuang")->SetActive(false);
    panel->sevenDayBtn = seven;
    // One sprite per language, indexed by the language number; both entries are the same here, so
    // the look does not change.
    panel->sevenDayBtnSprites = {"UI/Panel/SignDay", "UI/Panel/SignDay"};
    Button* get = SB::ActionButton(card, "getBtn", "", "UI/Button/Confirm", {340, 104}, 38);
    Text* getLabel = SB::Label("common_04", get->gameObject(), "", 38, {0, 0}, {300, 90}, true, Color::white());
    (void)getLabel;
    SB::Place(get->gameObject(), {0, -410});
    panel->getBtn = get;
    panel->getBtnSprites = {"UI/Button/Confirm", "UI/Button/Confirm"};
    Text* icon = SB::Label("common_13", card, "", 34, {0, 0}, {400, 90}, false, SB::kMuted);
    // Same position as the claim button, since the panel shows only one of the two at a time.
    SB::Place(icon->gameObject(), {0, -410});
    panel->getIcon = icon;
    auto* names = root->AddComponent<NamedTexts>();
    // Just the labels that SingInPanel holds no reference to; it writes the other texts itself.
    names->texts = {sevenLabel, getLabel};
}
