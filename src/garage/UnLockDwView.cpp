#include "garage/UnLockDwView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "garage/GarageUi.h"
#include "garage/NamedTexts.h"
#include "garage/UnLockDwPanel.h"

using namespace engine;
using namespace GarageUi;

namespace {

constexpr float kRow = 200;

GameObject* Row(GameObject* content, int index) {
    GameObject* row = UI::CreateUIObject("DwItem_" + std::to_string(index), content);
    RT(row)->SetAnchors({0.5f, 1}, {0.5f, 1});
    RT(row)->SetPivot({0.5f, 1});
    RT(row)->SetSizeDelta({700, kRow});
    RT(row)->SetAnchoredPosition({0, -kRow * float(index)});

    // The climb: a vertical track filled up to the player's crowns.
    Image* track = Icon(row, "Track", "UI/Solid/#B9C7D8", {16, kRow});
    Place(track->gameObject(), {-300, 0});
    Image* fill = Icon(row, "Item", "UI/Solid/#FFB300", {16, kRow});
    Place(fill->gameObject(), {-300, 0});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Vertical;
    fill->fillOrigin = 0;
    GameObject* slider = UI::CreateUIObject("Slider", row);
    Place(slider, {-300, 0});
    GameObject* area = UI::CreateUIObject("Handle Slide Area", slider);
    UI::CreateUIObject("Handle", area);
    Image* node = Icon(row, "Node", "UI/Circle/#3A7BFF", {34, 34});
    Place(node->gameObject(), {-300, 0});
    Text* crowns = Label(row, "ExpText", "", 24, {120, 36}, kMuted);
    Place(crowns->gameObject(), {-300, -40});

    Image* badge = Icon(row, "DwIcon", "DuanWei/Black iron", {110, 110});
    Place(badge->gameObject(), {-170, 10});
    Text* name = Label(badge->gameObject(), "Text", "", 26, {160, 36}, kInk);
    Place(name->gameObject(), {0, -74});
    // The step's numeral under the badge's star, where it stays readable.
    Text* numeral = Label(badge->gameObject(), "dWTxt", "", 24, {110, 30}, Color::white(), true);
    Place(numeral->gameObject(), {0, -30});

    // The player's marker.
    Image* marker = Icon(row, "BiaoQingIcon", "UI/Panel/Marker", {150, 56});
    marker->type = Image::Type::Sliced;
    marker->color = Color::Hex(0x3A7BFF);
    Place(marker->gameObject(), {-300, 52});
    Image* crown = Icon(marker->gameObject(), "Crown", "UI/Icon/Crown", {34, 34});
    Place(crown->gameObject(), {-44, 0});
    Text* total = Label(marker->gameObject(), "Text", "", 26, {90, 50}, Color::white(), true);
    Place(total->gameObject(), {22, 0});
    marker->gameObject()->SetActive(false);

    // The reward: glow, picture button, taken mark, caption and description.
    Image* card = Icon(row, "Card", "UI/Panel/Reward", {380, 170});
    card->type = Image::Type::Sliced;
    Place(card->gameObject(), {150, 0});
    Image* glow = Icon(row, "lightBg", "UI/Circle/#FFE36B", {150, 150});
    Place(glow->gameObject(), {30, 0});
    Image* pic = UI::CreateImage("mapIcon", glow->gameObject(), "UnLock_Dw/Icon/jingbi", {100, 100});
    auto* b = pic->gameObject()->AddComponent<Button>();
    b->targetGraphic = pic;
    Image* taken = Icon(row, "UnLockIcon", "UI/Button/Green", {52, 52});
    Place(taken->gameObject(), {70, -40});
    Label(taken->gameObject(), "Check", "✓", 32, {52, 52}, Color::white());
    taken->gameObject()->SetActive(false);
    Text* caption = Label(row, "Text", "", 30, {220, 44}, kInk);
    Place(caption->gameObject(), {220, 24});
    Text* desc = Label(row, "text", "", 20, {226, 84}, kMuted);
    desc->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    Place(desc->gameObject(), {220, -38});

    // A prop's explanation, itself a button that closes it.
    GameObject* tip = Card(row, "Tip", {420, 170}, 0, "");
    Place(tip, {60, 120});
    tip->AddComponent<Button>();
    Image* tipIcon = Icon(tip, "Icon", "UnLock_Dw/Icon/skt", {80, 80});
    Place(tipIcon->gameObject(), {-150, 0});
    Text* tipName = Label(tip, "IconName", "", 28, {300, 40}, kInk);
    Place(tipName->gameObject(), {40, 40});
    Text* tipText = Label(tip, "Text", "", 22, {300, 90}, kMuted);
    tipText->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    Place(tipText->gameObject(), {40, -20});
    tip->SetActive(false);
    return row;
}

}  // namespace

void UnLockDwView::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    auto* panel = root.AddComponent<UnLockDwPanel>();
    Image* bg = UI::CreateImage("Bg", &root, "UI/Solid/#DCEBFA", {0, 0});
    Stretch(bg->gameObject());
    auto* closeTips = bg->gameObject()->AddComponent<Button>();
    closeTips->transition = Selectable::Transition::None;
    panel->closeTipBtn = closeTips;

    Text* title = nullptr;
    Button* back = nullptr;
    Header(&root, "reward_01", &title, "BackBtn", &back);
    panel->backBtn = back;
    Text* sub = Label(&root, "reward_02", "", 28, {680, 50}, kMuted);
    RT(sub->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
    Place(sub->gameObject(), {0, -150});
    root.AddComponent<NamedTexts>()->texts = {title, sub};

    Image* view = UI::CreateImage("Viewport", &root, "", {0, 0});
    view->color = Color(1, 1, 1, 0);
    RT(view->gameObject())->SetAnchors({0, 0}, {1, 1});
    RT(view->gameObject())->SetOffsetMin({0, 140});
    RT(view->gameObject())->SetOffsetMax({0, -180});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = UI::CreateUIObject("Content", view->gameObject());
    RT(content)->SetAnchors({0, 1}, {1, 1});
    RT(content)->SetPivot({0.5f, 1});
    RT(content)->SetSizeDelta({0, kRow * 31});
    RT(content)->SetAnchoredPosition({0, 0});
    scroll->content = RT(content);
    scroll->viewport = RT(view->gameObject());
    for (int i = 0; i < 31; ++i) panel->allDwItems.emplace_back(Row(content, i));
    panel->content = RT(content);
    panel->viewPointTransform = RT(view->gameObject());
    panel->rowHeight = kRow;
    panel->unLockType = {"UI/Button/Grey", "UI/Button/Green"};
    panel->lightBgType = {"UI/Circle/#FFE36B", "UI/Circle/#8FD3FF"};
}
