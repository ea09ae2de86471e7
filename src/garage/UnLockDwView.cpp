/*
 * Builds the object tree of the ladder screen in code and hands its parts to UnLockDwPanel. Build
 * lays out the background, header and scroll area, then calls Row 31 times for the steps. The
 * panel later finds the parts of a row by child name, so those names and their nesting are a
 * contract between the two. Texts start empty and the state-dependent parts start hidden, as the
 * panel fills and shows them when it opens.
 */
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
#include "framework/screen/ScreenBuild.h"
#include "garage/NamedTexts.h"
#include "garage/UnLockDwPanel.h"

using namespace engine;
using SB = ScreenBuild;

namespace {

// Row spacing, content height and the panel's rowHeight all come from this value. CenterOnItem
// computes its scroll goal from it, so the three must stay equal.
constexpr float kRow = 200;

// Builds one step, hung from the top centre of the content. Index 3 sits at y -600, so rows follow
// each other without gaps and their tracks join into one line.
GameObject* Row(GameObject* content, int index) {
    GameObject* row = UI::CreateUIObject("DwItem_" + std::to_string(index), content);
    engine::RT(row)->SetAnchors({0.5f, 1}, {0.5f, 1});
    engine::RT(row)->SetPivot({0.5f, 1});
    engine::RT(row)->SetSizeDelta({700, kRow});
    engine::RT(row)->SetAnchoredPosition({0, -kRow * float(index)});

    // The climb: a vertical track filled up to the player's crowns.
    Image* track = SB::Picture("Track", row, "UI/Solid/#B9C7D8", {0, 0}, {16, kRow});
    SB::Place(track->gameObject(), {-300, 0});
    // Refresh sets the fill amount of this image, which needs the Filled type to show. It lies
    // exactly over the track, so 0.25 covers 50 of its 200 units.
    Image* fill = SB::Picture("Item", row, "UI/Solid/#FFB300", {0, 0}, {16, kRow});
    SB::Place(fill->gameObject(), {-300, 0});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Vertical;
    fill->fillOrigin = 0;
    GameObject* slider = UI::CreateUIObject("Slider", row);
    SB::Place(slider, {-300, 0});
    GameObject* area = UI::CreateUIObject("Handle Slide Area", slider);
    UI::CreateUIObject("Handle", area);
    Image* node = SB::Picture("Node", row, "UI/Circle/#3A7BFF", {0, 0}, {34, 34});
    SB::Place(node->gameObject(), {-300, 0});
    Text* crowns = SB::Label("ExpText", row, "", 24, {0, 0}, {120, 36}, false, SB::kMuted);
    SB::Place(crowns->gameObject(), {-300, -40});

    // The sprite is a placeholder that BuildRows replaces with the level's icon. The two labels
    // are children of the badge because the panel looks them up as "DwIcon/Text" and
    // "DwIcon/dWTxt".
    Image* badge = SB::Picture("DwIcon", row, "DuanWei/Black iron", {0, 0}, {110, 110});
    SB::Place(badge->gameObject(), {-170, 10});
    Text* name = SB::Label("Text", badge->gameObject(), "", 26, {0, 0}, {160, 36}, false, SB::kInk);
    SB::Place(name->gameObject(), {0, -74});
    // The step's numeral under the badge's star, where it stays readable.
    Text* numeral = SB::Label("dWTxt", badge->gameObject(), "", 24, {0, 0}, {110, 30}, true, Color::white());
    SB::Place(numeral->gameObject(), {0, -30});

    // The player's marker.
    Image* marker = SB::Picture("BiaoQingIcon", row, "UI/Panel/Marker", {0, 0}, {150, 56});
    marker->type = Image::Type::Sliced;
    marker->color = Color::Hex(0x3A7BFF);
    SB::Place(marker->gameObject(), {-300, 52});
    Image* crown = SB::Picture("Crown", marker->gameObject(), "UI/Icon/Crown", {0, 0}, {34, 34});
    SB::Place(crown->gameObject(), {-44, 0});
    Text* total = SB::Label("Text", marker->gameObject(), "", 26, {0, 0}, {90, 50}, true, Color::white());
    SB::Place(total->gameObject(), {22, 0});
    // Hidden until Refresh turns on the one marker at the player's level.
    marker->gameObject()->SetActive(false);

    // The reward: glow, picture button, taken mark, caption and description.
    Image* card = SB::Picture("Card", row, "UI/Panel/Reward", {0, 0}, {380, 170});
    card->type = Image::Type::Sliced;
    SB::Place(card->gameObject(), {150, 0});
    // Parent of the reward picture, so the pulse that SetGlow runs on this transform scales the
    // picture with it.
    Image* glow = SB::Picture("lightBg", row, "UI/Circle/#FFE36B", {0, 0}, {150, 150});
    SB::Place(glow->gameObject(), {30, 0});
    Image* pic = UI::CreateImage("mapIcon", glow->gameObject(), "UnLock_Dw/Icon/jingbi", {100, 100});
    // The button sits on the picture and not on the glow, whose image SetGlow disables for rewards
    // that are not ready. Taps on those still have to reach OnButtonClickEvents.
    auto* b = pic->gameObject()->AddComponent<Button>();
    b->targetGraphic = pic;
    Image* taken = SB::Picture("UnLockIcon", row, "UI/Button/Green", {0, 0}, {52, 52});
    SB::Place(taken->gameObject(), {70, -40});
    SB::Label("Check", taken->gameObject(), "✓", 32, {0, 0}, {52, 52}, false, Color::white());
    // Shown by Refresh for rewards already taken, and by OnButtonClickEvents right after one is
    // paid.
    taken->gameObject()->SetActive(false);
    Text* caption = SB::Label("Text", row, "", 30, {0, 0}, {220, 44}, false, SB::kInk);
    // Only a starting place: Texts later sets the height to 30, or to 0 when there is no
    // description.
    SB::Place(caption->gameObject(), {220, 24});
    Text* desc = SB::Label("text", row, "", 20, {0, 0}, {226, 84}, false, SB::kMuted);
    desc->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    SB::Place(desc->gameObject(), {220, -38});

    // A prop's explanation, itself a button that closes it.
    GameObject* tip = SB::Card(row, "Tip", {420, 170}, 0, "");
    SB::Place(tip, {60, 120});
    tip->AddComponent<Button>();
    Image* tipIcon = SB::Picture("Icon", tip, "UnLock_Dw/Icon/skt", {0, 0}, {80, 80});
    SB::Place(tipIcon->gameObject(), {-150, 0});
    Text* tipName = SB::Label("IconName", tip, "", 28, {0, 0}, {300, 40}, false, SB::kInk);
    SB::Place(tipName->gameObject(), {40, 40});
    Text* tipText = SB::Label("Text", tip, "", 22, {0, 0}, {300, 90}, false, SB::kMuted);
    tipText->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    SB::Place(tipText->gameObject(), {40, -20});
    tip->SetActive(false);
    return row;
}

}  // namespace

// Attaches the panel first and then fills its references as the parts are made. The panel's
// methods rely on these fields, above all on allDwItems holding all 31 rows.
void UnLockDwView::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    auto* panel = root.AddComponent<UnLockDwPanel>();
    Image* bg = UI::CreateImage("Bg", &root, "UI/Solid/#DCEBFA", {0, 0});
    SB::Stretch(bg->gameObject());
    // The whole background acts as the button that closes tips. Without a transition it shows no
    // change when pressed.
    auto* closeTips = bg->gameObject()->AddComponent<Button>();
    closeTips->transition = Selectable::Transition::None;
    panel->closeTipBtn = closeTips;

    Text* title = nullptr;
    Button* back = nullptr;
    SB::Header(&root, "reward_01", &title, "BackBtn", &back);
    panel->backBtn = back;
    Text* sub = SB::Label("reward_02", &root, "", 28, {0, 0}, {680, 50}, false, SB::kMuted);
    engine::RT(sub->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
    SB::Place(sub->gameObject(), {0, -150});
    root.AddComponent<NamedTexts>()->texts = {title, sub};

    Image* view = UI::CreateImage("Viewport", &root, "", {0, 0});
    // Fully transparent, yet still a graphic, which gives the scroll area something to receive
    // drags on.
    view->color = Color(1, 1, 1, 0);
    engine::RT(view->gameObject())->SetAnchors({0, 0}, {1, 1});
    // The viewport stretches with the root but leaves 140 units free at the bottom and 180 at the
    // top for the header. A root 1280 high gives a view of 960.
    engine::RT(view->gameObject())->SetOffsetMin({0, 140});
    engine::RT(view->gameObject())->SetOffsetMax({0, -180});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = UI::CreateUIObject("Content", view->gameObject());
    engine::RT(content)->SetAnchors({0, 1}, {1, 1});
    // Anchored and pivoted at the top, so y 0 shows the first row and a growing y moves down the
    // ladder. CenterOnItem relies on this direction.
    engine::RT(content)->SetPivot({0.5f, 1});
    engine::RT(content)->SetSizeDelta({0, kRow * 31});
    engine::RT(content)->SetAnchoredPosition({0, 0});
    scroll->content = engine::RT(content);
    scroll->viewport = engine::RT(view->gameObject());
    // The order matters: the panel takes index 0 as level 31 and index 30 as level 1.
    for (int i = 0; i < 31; ++i) panel->allDwItems.emplace_back(Row(content, i));
    panel->content = engine::RT(content);
    panel->viewPointTransform = engine::RT(view->gameObject());
    panel->rowHeight = kRow;
    // The panel picks from both lists by position. Entry 1 here is the look of a taken reward, and
    // entry 1 of lightBgType is the glow for reward type 1.
    panel->unLockType = {"UI/Button/Grey", "UI/Button/Green"};
    panel->lightBgType = {"UI/Circle/#FFE36B", "UI/Circle/#8FD3FF"};
}
