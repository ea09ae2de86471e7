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
#include "garage/GaragePanelNew.h"
#include "garage/GarageUi.h"
#include "garage/NamedTexts.h"

using namespace engine;
using namespace GarageUi;

namespace {

constexpr float kContentHeight = 2200;
const Vector2 kCell{220, 350};

void Top(GameObject* g, float y) {
    RT(g)->SetAnchors({0.5f, 1}, {0.5f, 1});
    RT(g)->SetPivot({0.5f, 1});
    RT(g)->SetAnchoredPosition({0, y});
}

GameObject* BuildCell(GameObject* parent, const std::string& name, bool placeholder) {
    Image* glow = nullptr;
    Image* bg = UI::CreateImage(name, parent, "UI/Panel/Cell", kCell);
    bg->type = Image::Type::Sliced;
    GameObject* cell = bg->gameObject();
    auto* button = cell->AddComponent<Button>();
    button->targetGraphic = bg;

    glow = Icon(cell, "LightBg", "UI/Panel/Glow", {kCell.x + 20, kCell.y + 20});
    glow->type = Image::Type::Sliced;
    glow->color = Color::Hex(0xFFD84A);
    cell->FindChild("LightBg")->SetSiblingIndex(0);

    Image* car = Icon(cell, "car", "", {180, 130});
    Place(car->gameObject(), {0, 70});
    // A car drawn over the car's colour: cabin, body and wheels.
    Image* cabin = Icon(car->gameObject(), "Cabin", "UI/Panel/CarCabin", {84, 40});
    cabin->type = Image::Type::Sliced;
    cabin->color = Color(1, 1, 1, 0.75f);
    Place(cabin->gameObject(), {-6, 16});
    Image* body = Icon(car->gameObject(), "Body", "UI/Panel/CarBody", {140, 44});
    body->type = Image::Type::Sliced;
    body->color = Color(1, 1, 1, 0.92f);
    Place(body->gameObject(), {0, -12});
    for (int w = 0; w < 2; ++w) {
        Image* wheel = Icon(car->gameObject(), "Wheel" + std::to_string(w), "UI/Circle/#2B2F36", {34, 34});
        Place(wheel->gameObject(), {w ? 40.0f : -40.0f, -36});
    }
    GameObject* grid = UI::CreateUIObject("grid", cell);
    Place(grid, {0, 0});
    Text* level = Label(grid, "levelTxt", "", 26, {120, 40}, Color::white(), true);
    Place(level->gameObject(), {-45, 152});
    Text* carName = Label(grid, "nameTxt", "", 28, {196, 40}, kInk);
    Place(carName->gameObject(), {0, -22});

    GameObject* strip = UI::CreateUIObject("expBgKuang", cell);
    RT(strip)->SetSizeDelta({196, 40});
    Place(strip, {0, -75});
    Image* exp = Bar(strip, "expBg", "exp", {196, 34}, Color::Hex(0xD5DEE9), "UI/Button/Blue");
    (void)exp;
    // The bar is found as "expBgKuang/exp": lift it out of its track.
    GameObject* track = strip->FindChild("expBg");
    GameObject* fill = track->FindChild("exp");
    fill->SetParent(strip, false);
    RT(fill)->SetSizeDelta({196, 34});
    RT(fill)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    RT(fill)->SetAnchoredPosition({0, 0});
    Image* money = Icon(strip, "moneyIcon", "UI/Icon/Coin", {34, 34});
    Place(money->gameObject(), {-80, 0});
    Text* expTxt = Label(strip, "expTxt", "", 24, {190, 34}, Color::white(), true);
    (void)expTxt;
    // How a locked car is won: up to three short lines beside the icon, over the strip.
    Text* goldTxt = Label(strip, "goldTxt", "", 20, {164, 66}, Color::white(), true);
    goldTxt->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    goldTxt->lineSpacing = 0.85f;
    Place(goldTxt->gameObject(), {16, 0});

    Image* up = Icon(cell, "expIcon", "Garage/UpArrow/0", {44, 44});
    Place(up->gameObject(), {82, 150});
    up->transform()->SetLocalEulerAngles({0, 0, 90});

    GameObject* dw = UI::CreateUIObject("CarDwParent", cell);
    Place(dw, {0, -128});
    Image* badge = Icon(dw, "DwIcon", "DuanWei/Black iron", {56, 56});
    Place(badge->gameObject(), {-72, 0});
    Text* dwTxt = Label(badge->gameObject(), "DwTxt", "", 22, {56, 30}, Color::white(), true);
    (void)dwTxt;
    Image* crowns = Bar(dw, "FillBg", "fillAmount", {124, 26}, Color::Hex(0xD5DEE9), "UI/Button/Gold");
    Place(crowns->gameObject()->parent(), {30, 0});
    Text* crownTxt = Label(crowns->gameObject()->parent(), "expText", "", 20, {124, 26}, Color::white(), true);
    (void)crownTxt;

    // The dim of a locked car lies over its picture and name, under the strips that say how it
    // is won and how far its division is.
    Image* mask = Icon(cell, "mask", "UI/Panel/Mask", kCell);
    mask->type = Image::Type::Sliced;
    mask->color = Color(0.1f, 0.14f, 0.22f, 0.45f);
    mask->gameObject()->SetSiblingIndex(strip->GetSiblingIndex());
    Image* lock = Icon(cell, "lockIcon", "Garage/Lock", {64, 64});
    Place(lock->gameObject(), {0, 70});
    Image* newTip = Icon(cell, "newCarTip", "UI/Button/Red", {84, 40});
    newTip->type = Image::Type::Sliced;
    Place(newTip->gameObject(), {-62, 150});
    Label(newTip->gameObject(), "Text", "NEW", 22, {84, 40}, Color::white());
    newTip->gameObject()->SetActive(false);
    if (placeholder) {
        Text* soon = Label(cell, "Text", "", 28, {200, 50}, Color::white(), true);
        Place(soon->gameObject(), {0, 70});
    }
    return cell;
}

}  // namespace

void GarageView::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    Image* bg = UI::CreateImage("Bg", &root, "UI/Solid/#DCEBFA", {0, 0});
    Stretch(bg->gameObject());

    Text* title = nullptr;
    Button* back = nullptr;
    GameObject* header = Header(&root, "main_14", &title, "BackBtn", &back, true);
    Image* closeIcon = UI::CreateImage("CloseBtn", header, "UI/Icon/Close", {72, 72});
    auto* close = closeIcon->gameObject()->AddComponent<Button>();
    close->targetGraphic = closeIcon;
    RT(closeIcon->gameObject())->SetAnchors({1, 0.5f}, {1, 0.5f});
    Place(closeIcon->gameObject(), {-60, 0});

    // The scrolling grid between the header and the lobby's bottom tabs.
    Image* view = UI::CreateImage("Viewport", &root, "", {0, 0});
    view->color = Color(1, 1, 1, 0);
    RT(view->gameObject())->SetAnchors({0, 0}, {1, 1});
    RT(view->gameObject())->SetOffsetMin({0, 150});
    RT(view->gameObject())->SetOffsetMax({0, -(kMenuTopBar + 110)});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* viewBtn = view->gameObject()->AddComponent<Button>();
    viewBtn->transition = Selectable::Transition::None;
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = UI::CreateUIObject("Content", view->gameObject());
    RT(content)->SetAnchors({0, 1}, {1, 1});
    RT(content)->SetPivot({0.5f, 1});
    RT(content)->SetSizeDelta({0, kContentHeight});
    RT(content)->SetAnchoredPosition({0, 0});
    scroll->content = RT(content);
    scroll->viewport = RT(view->gameObject());

    Text* collected = Label(content, "carlist_01", "", 34, {688, 50}, kInk);
    collected->alignment = TextAnchor::MiddleLeft;
    Top(collected->gameObject(), -20);

    auto grid = [&](const char* name, float y) {
        GameObject* g = UI::CreateUIObject(name, content);
        RT(g)->SetSizeDelta({688, 1600});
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
    Top(line->gameObject(), -80 - 380);
    Text* locked = Label(line->gameObject(), "carlist_02", "", 34, {688, 50}, kInk);
    locked->alignment = TextAnchor::MiddleLeft;
    Place(locked->gameObject(), {0, -36});
    GameObject* lower = grid("CarItemParent_2", -80 - 380 - 72);

    auto* panel = root.AddComponent<GaragePanelNew>();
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
    panel->allUpLevelIconSprites = {"Garage/UpArrow/0", "Garage/UpArrow/1"};
    for (int c = 0; c < 10; ++c) panel->allCarSprites.push_back(CarSprite(c));
    panel->waitApperaCarSprite = "Garage/Car/Soon";
    panel->title_0 = collected;
    panel->title_1 = locked;
    root.AddComponent<NamedTexts>()->texts = {title};
}
