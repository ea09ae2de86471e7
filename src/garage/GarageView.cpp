/*
 * Builds the garage grid's template in code: backdrop, header, a scrolling content with two grids
 * and a separator, and thirteen cells. BuildCell makes one cell, and Build places the cells and
 * then hands the widgets and sprite lists to the GaragePanelNew component it adds. The object
 * names are part of the contract, since widgets are found again by name or path, and the order in
 * which children are made decides what is drawn over what. Level, name and price texts are left
 * empty here, to be filled when the screen runs.
 */
#include "garage/GarageView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenBuild.h"
#include "garage/GaragePanelNew.h"
#include "garage/GarageUi.h"
#include "garage/NamedTexts.h"

using namespace engine;
using SB = ScreenBuild;

namespace {

// The scroll range comes from this fixed height and not from the cells, so further rows need a
// larger value.
constexpr float kContentHeight = 2200;
// Three cells of 220 with two gaps of 14 make 688, the width given to the grids, the line and the
// titles.
const Vector2 kCell{220, 350};

// Hangs an object from the middle of its parent's top edge; y is negative going down, so -20
// leaves a gap of 20 above it.
void Top(GameObject* g, float y) {
    engine::RT(g)->SetAnchors({0.5f, 1}, {0.5f, 1});
    engine::RT(g)->SetPivot({0.5f, 1});
    engine::RT(g)->SetAnchoredPosition({0, y});
}

// Makes one cell whose root is the sliced background and carries the button, so a press on the
// background counts for the whole cell. A placeholder gets the same parts as a car plus a "Text"
// of its own, so code that fills cells can look up the same names in both.
GameObject* BuildCell(GameObject* parent, const std::string& name, bool placeholder) {
    Image* glow = nullptr;
    Image* bg = UI::CreateImage(name, parent, "UI/Panel/Cell", kCell);
    bg->type = Image::Type::Sliced;
    GameObject* cell = bg->gameObject();
    auto* button = cell->AddComponent<Button>();
    button->targetGraphic = bg;

    // Twenty larger than the cell, so a rim of 10 shows on each side.
    glow = SB::Picture("LightBg", cell, "UI/Panel/Glow", {0, 0}, {kCell.x + 20, kCell.y + 20});
    glow->type = Image::Type::Sliced;
    glow->color = Color::Hex(0xFFD84A);
    // First among the children, so that the picture, texts and strips are drawn over the glow.
    cell->FindChild("LightBg")->SetSiblingIndex(0);

    Image* car = SB::Picture("car", cell, "", {0, 0}, {180, 130});
    SB::Place(car->gameObject(), {0, 70});
    // A car drawn over the car's colour: cabin, body and wheels.
    Image* cabin = SB::Picture("Cabin", car->gameObject(), "UI/Panel/CarCabin", {0, 0}, {84, 40});
    cabin->type = Image::Type::Sliced;
    cabin->color = Color(1, 1, 1, 0.75f);
    SB::Place(cabin->gameObject(), {-6, 16});
    Image* body = SB::Picture("Body", car->gameObject(), "UI/Panel/CarBody", {0, 0}, {140, 44});
    body->type = Image::Type::Sliced;
    body->color = Color(1, 1, 1, 0.92f);
    SB::Place(body->gameObject(), {0, -12});
    for (int w = 0; w < 2; ++w) {
        Image* wheel = SB::Picture("Wheel" + std::to_string(w), car->gameObject(), "UI/Circle/#2B2F36", {0, 0}, {34, 34});
        SB::Place(wheel->gameObject(), {w ? 40.0f : -40.0f, -36});
    }
    GameObject* grid = UI::CreateUIObject("grid", cell);
    SB::Place(grid, {0, 0});
    Text* level = SB::Label("levelTxt", grid, "", 26, {0, 0}, {120, 40}, true, Color::white());
    SB::Place(level->gameObject(), {-45, 152});
    Text* carName = SB::Label("nameTxt", grid, "", 28, {0, 0}, {196, 40}, false, SB::kInk);
    SB::Place(carName->gameObject(), {0, -22});

    GameObject* strip = UI::CreateUIObject("expBgKuang", cell);
    engine::RT(strip)->SetSizeDelta({196, 40});
    SB::Place(strip, {0, -75});
    Image* exp = SB::TrackBar("expBg", strip, "exp", {196, 34}, Color::Hex(0xD5DEE9), "UI/Button/Blue");
    (void)exp;
    // The bar is found as "expBgKuang/exp": lift it out of its track.
    GameObject* track = strip->FindChild("expBg");
    GameObject* fill = track->FindChild("exp");
    // The bar lands after the track among the strip's children, and the icon and texts made below
    // land after the bar, so each is drawn over the one before.
    fill->SetParent(strip, false);
    engine::RT(fill)->SetSizeDelta({196, 34});
    // Its anchors were set for the track, so size, anchors and position are given again to cover
    // the same 196 by 34 in the strip.
    engine::RT(fill)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    engine::RT(fill)->SetAnchoredPosition({0, 0});
    Image* money = SB::Picture("moneyIcon", strip, "UI/Icon/Coin", {0, 0}, {30, 30});
    SB::Place(money->gameObject(), {-84, 0});
    Text* expTxt = SB::Label("expTxt", strip, "", 24, {0, 0}, {190, 34}, true, Color::white());
    (void)expTxt;
    // How a locked car is won: at most two lines beside the icon, over the strip.
    Text* goldTxt = SB::Label("goldTxt", strip, "", 18, {0, 0}, {174, 48}, true, Color::white());
    goldTxt->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    goldTxt->lineSpacing = 0.9f;
    SB::Place(goldTxt->gameObject(), {20, 0});

    Image* up = SB::Picture("expIcon", cell, "Garage/UpArrow/0", {0, 0}, {44, 44});
    SB::Place(up->gameObject(), {82, 150});
    // The sprite is a play triangle; the quarter turn stands it up as an arrow.
    up->transform()->SetLocalEulerAngles({0, 0, 90});

    GameObject* dw = UI::CreateUIObject("CarDwParent", cell);
    SB::Place(dw, {0, -128});
    Image* badge = SB::Picture("DwIcon", dw, "DuanWei/Black iron", {0, 0}, {56, 56});
    SB::Place(badge->gameObject(), {-72, 0});
    Text* dwTxt = SB::Label("DwTxt", badge->gameObject(), "", 22, {0, 0}, {56, 30}, true, Color::white());
    (void)dwTxt;
    Image* crowns = SB::TrackBar("FillBg", dw, "fillAmount", {124, 26}, Color::Hex(0xD5DEE9), "UI/Button/Gold");
    // TrackBar returns the fill, so its parent is the track, and that is what gets moved. Unlike
    // the level bar, this fill stays inside its track.
    SB::Place(crowns->gameObject()->parent(), {30, 0});
    Text* crownTxt = SB::Label("expText", crowns->gameObject()->parent(), "", 20, {0, 0}, {124, 26}, true, Color::white());
    (void)crownTxt;

    // The dim of a locked car lies over its picture and name, under the strips that say how it
    // is won and how far its division is.
    Image* mask = SB::Picture("mask", cell, "UI/Panel/Mask", {0, 0}, kCell);
    mask->type = Image::Type::Sliced;
    mask->color = Color(0.1f, 0.14f, 0.22f, 0.45f);
    // The strip is child 3, after the glow, the car and the grid. Putting the mask at 3 moves the
    // strip, the arrow and the division up by one, so they stay bright above the dim. The lock and
    // the tip are made later and so lie above it too.
    mask->gameObject()->SetSiblingIndex(strip->GetSiblingIndex());
    Image* lock = SB::Picture("lockIcon", cell, "Garage/Lock", {0, 0}, {64, 64});
    SB::Place(lock->gameObject(), {0, 70});
    Image* newTip = SB::Picture("newCarTip", cell, "UI/Button/Red", {0, 0}, {84, 40});
    newTip->type = Image::Type::Sliced;
    SB::Place(newTip->gameObject(), {-62, 150});
    SB::Label("Text", newTip->gameObject(), "NEW", 22, {0, 0}, {84, 40}, false, Color::white());
    // Hidden in the template, so a cell shows it only after it has been switched on.
    newTip->gameObject()->SetActive(false);
    if (placeholder) {
        Text* soon = SB::Label("Text", cell, "", 28, {0, 0}, {200, 50}, true, Color::white());
        SB::Place(soon->gameObject(), {0, 70});
    }
    return cell;
}

}  // namespace

// Widgets are made first and the panel component is filled last, because its fields point at the
// finished objects.
void GarageView::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    Image* bg = UI::CreateImage("Bg", &root, "UI/Solid/#DCEBFA", {0, 0});
    SB::Stretch(bg->gameObject());

    Text* title = nullptr;
    Button* back = nullptr;
    GameObject* header = SB::Header(&root, "main_14", &title, "BackBtn", &back, true);
    Image* closeIcon = UI::CreateImage("CloseBtn", header, "UI/Icon/Close", {72, 72});
    auto* close = closeIcon->gameObject()->AddComponent<Button>();
    close->targetGraphic = closeIcon;
    engine::RT(closeIcon->gameObject())->SetAnchors({1, 0.5f}, {1, 0.5f});
    SB::Place(closeIcon->gameObject(), {-60, 0});

    // The scrolling grid between the header and the lobby's bottom tabs.
    Image* view = UI::CreateImage("Viewport", &root, "", {0, 0});
    // Fully transparent: the image gives the button and the scroll area a graphic without covering
    // the backdrop.
    view->color = Color(1, 1, 1, 0);
    engine::RT(view->gameObject())->SetAnchors({0, 0}, {1, 1});
    engine::RT(view->gameObject())->SetOffsetMin({0, 150});
    // Offsets from the upper corner are negative inwards, hence the minus: the view ends below the
    // top bar and another 110 for the header.
    engine::RT(view->gameObject())->SetOffsetMax({0, -(SB::kMenuTopBar + 110)});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* viewBtn = view->gameObject()->AddComponent<Button>();
    // A press on the empty area should not tint or swap anything.
    viewBtn->transition = Selectable::Transition::None;
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = UI::CreateUIObject("Content", view->gameObject());
    engine::RT(content)->SetAnchors({0, 1}, {1, 1});
    // Pivot and anchors at the top make the content hang from the viewport's upper edge and extend
    // downwards; the width delta of 0 makes it follow the viewport's width.
    engine::RT(content)->SetPivot({0.5f, 1});
    engine::RT(content)->SetSizeDelta({0, kContentHeight});
    engine::RT(content)->SetAnchoredPosition({0, 0});
    scroll->content = engine::RT(content);
    scroll->viewport = engine::RT(view->gameObject());

    Text* collected = SB::Label("carlist_01", content, "", 34, {0, 0}, {688, 50}, false, SB::kInk);
    collected->alignment = TextAnchor::MiddleLeft;
    Top(collected->gameObject(), -20);

    // Both grids come from here, so cells have the same size and columns whichever grid they stand
    // in. One row takes 350 plus a gap of 30, the 380 used for the offsets below.
    auto grid = [&](const char* name, float y) {
        GameObject* g = UI::CreateUIObject(name, content);
        engine::RT(g)->SetSizeDelta({688, 1600});
        Top(g, y);
        auto* layout = g->AddComponent<GridLayoutGroup>();
        layout->cellSize = kCell;
        layout->spacing = {14, 30};
        layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        layout->constraintCount = 3;
        return g;
    };
    GameObject* upper = grid("CarItemParent_1", -80);
    Image* line = UI::CreateImage("LineBg", content, "UI/Solid/#9FB4CC", {688, 4});
    // One row below the upper grid's start: -80 - 380 puts the line at -460, and the lower grid
    // follows 72 further down at -532. A second row in the upper grid would need both moved.
    Top(line->gameObject(), -80 - 380);
    Text* locked = SB::Label("carlist_02", line->gameObject(), "", 34, {0, 0}, {688, 50}, false, SB::kInk);
    locked->alignment = TextAnchor::MiddleLeft;
    SB::Place(locked->gameObject(), {0, -36});
    GameObject* lower = grid("CarItemParent_2", -80 - 380 - 72);

    auto* panel = root.AddComponent<GaragePanelNew>();
    // Cells are added in number order, so a car's number is also its index in carBtns; 10 to 12
    // are placeholders. All thirteen are made under the lower grid.
    for (int i = 0; i < 13; ++i) {
        bool placeholder = i >= 10;
        // Places of cars to come carry names that are never stored as owned keys.
        GameObject* cell = BuildCell(lower, (placeholder ? "Soon_" : "Car_") + std::to_string(i), placeholder);
        panel->carBtns.emplace_back(cell->GetComponent<Button>());
    }
    panel->backBtn = back;
    panel->closeBtn = close;
    panel->viewportBtn = viewBtn;
    panel->carItemParent_1 = upper;
    panel->lineBg = line->gameObject();
    panel->carItemParent_2 = lower;
    panel->moneySprites = {"UI/Icon/Coin", "UI/Icon/Diamond"};
    panel->allExpSprites = {"UI/Button/Blue", "UI/Button/Green"};
    // Same order as the sprite's own suffix: 0 is the grey arrow, 1 the green one.
    panel->allUpLevelIconSprites = {"Garage/UpArrow/0", "Garage/UpArrow/1"};
    for (int c = 0; c < 10; ++c) panel->allCarSprites.push_back(GarageUi::CarSprite(c));
    panel->waitApperaCarSprite = "Garage/Car/Soon";
    panel->title_0 = collected;
    panel->title_1 = locked;
    // NamedTexts takes the text id from the title object's name, so renaming that object would
    // change which text is looked up.
    root.AddComponent<NamedTexts>()->texts = {title};
}
