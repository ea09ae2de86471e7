/*
 * Builds the lobby's dialogs, task rows and flying-coin pictures entirely in code. A builder
 * receives a root object, adds widgets beneath it, attaches the panel component and stores widget
 * pointers in its public fields, so the panel's logic can work without knowing the layout.
 * LobbyPanelsView::Register builds nothing itself: it hands the builders to Resources under path
 * names, and they run when a template is built. Many labels start with empty text and carry a key
 * such as "common_04" as object name; they reach other code through panel fields or a NamedTexts
 * list. Object names and creation order therefore matter as much as positions, because children
 * are also found by name or index and later siblings draw over earlier ones.
 */
#include "lobby/LobbyPanelsView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenBuild.h"
#include "framework/panels/UIPath.h"
#include "garage/NamedTexts.h"
#include "tutorial/XinShouYinDaoOverlay.h"
#include "engine/core/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "framework/effects/FlyCoinAni.h"
#include "lobby/AchievePrefab.h"
#include "lobby/DwRulePanel.h"
#include "lobby/HallAdvertiseTipKuang.h"
#include "lobby/MapPanel.h"
#include "lobby/RankPanel.h"
#include "lobby/RewardPanelNew.h"
#include "lobby/SettingPanel.h"
#include "lobby/StrongerPanel.h"
#include "lobby/SingInPanel.h"
#include "lobby/TaskPanelNew.h"
#include "lobby/TaskPrefab.h"

using namespace engine;
using SB = ScreenBuild;

namespace {

// Makes an image that is also a button. With transition None a press does not recolour the
// picture, so the tint, including its transparency, stays as given.
Button* Cover(GameObject* parent, const std::string& name, const std::string& sprite, Color tint, Vector2 size) {
    Image* img = UI::CreateImage(name, parent, sprite, size);
    img->color = tint;
    auto* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    b->transition = Selectable::Transition::None;
    return b;
}

// A full-screen panel root over a dimmer that keeps touches from the screens below.
GameObject* DimmedRoot(GameObject& root, float dim) {
    root.AddComponent<RectTransform>()->Stretch();
    // The dimmer is made before the caller adds its card, so it is an earlier sibling and lies
    // behind the content.
    SB::Dimmer(&root, "Dim", dim)->raycastTarget = true;
    return &root;
}

// ---- sign-in

Button* DayCell(GameObject* parent, int day, Vector2 pos, Vector2 size, int kind, Text** title) {
    // The cell's name carries the day number, so days 1 to 7 become Day1 to Day7. The cell image
    // is also the button's face, and everything else in the cell is a child of it.
    Image* bg = UI::CreateImage("Day" + std::to_string(day), parent, "UI/Panel/SignDay", size);
    bg->type = Image::Type::Sliced;
    SB::Place(bg->gameObject(), pos);
    auto* b = bg->gameObject()->AddComponent<Button>();
    b->targetGraphic = bg;
    // The glow frame is 16 units larger than the cell in both directions, so it shows as an 8-unit
    // rim: a 200 by 200 cell gets a 216 by 216 frame.
    Image* kuang = SB::Picture("kuang", bg->gameObject(), "UI/Panel/Glow", {0, 0}, {size.x + 16, size.y + 16});
    kuang->type = Image::Type::Sliced;
    kuang->color = Color::Hex(0xFFB300);
    // Index 0 keeps the frame behind the other children. Code that addresses the cell's children
    // by index has to count from here.
    bg->gameObject()->FindChild("kuang")->SetSiblingIndex(0);
    *title = SB::Label("Title", bg->gameObject(), "", 26, {0, 0}, {size.x, 40}, false, SB::kInk);
    // Puts the title 28 below the top edge. For a cell 200 high that is y = 72, so the 40-high
    // label spans 52 to 92 and stays inside the edge at 100.
    SB::Place((*title)->gameObject(), {0, size.y / 2 - 28});
    // A kind of zero or more picks the box sprite for an ordinary day. A negative kind selects the
    // wide layout, which always uses box sprite 0, because BoxSprite must not be asked for -1.
    if (kind >= 0) {
        Image* box = SB::Picture("Box", bg->gameObject(), SB::BoxSprite(kind), {0, 0}, {110, 96});
        SB::Place(box->gameObject(), {0, -10});
        SB::ChestTrim(box->gameObject());
    } else {
        // The day-7 chest: a larger gold box with a glow and a crown.
        Image* glow = SB::Picture("Glow", bg->gameObject(), "UI/Circle/#FFE082", {0, 0}, {220, 220});
        glow->color = Color(1, 0.88f, 0.4f, 0.5f);
        // Glow, box and crown share x = -120, which leaves the right half of the 630-wide cell for
        // the caption that BuildSignIn adds there.
        SB::Place(glow->gameObject(), {-120, -6});
        Image* box = SB::Picture("Box", bg->gameObject(), SB::BoxSprite(0), {0, 0}, {170, 146});
        SB::Place(box->gameObject(), {-120, -6});
        SB::ChestTrim(box->gameObject());
        Image* crown = SB::Picture("Crown", bg->gameObject(), "UI/Icon/Crown", {0, 0}, {70, 70});
        SB::Place(crown->gameObject(), {-120, 84});
    }
    // Made after the box so that it covers it, and before "get" so that the claimed mark stays
    // bright on top. DayCell returns only the button and the title, so other code has to reach
    // "shadow" and "get" through the hierarchy.
    Button* shadow = Cover(bg->gameObject(), "shadow", "UI/Panel/SignShadow", Color(0.16f, 0.2f, 0.28f, 0.45f), size);
    (void)shadow;
    // The claimed mark: a green disc with a white tick.
    Button* get = Cover(bg->gameObject(), "get", "UI/Circle/#2ECC71", Color::white(), {72, 72});
    // Bottom right corner, 40 in from both edges: {60, -60} in a 200 by 200 cell and {275, -60} in
    // the 630 by 200 one. The 72-wide disc so keeps 4 units clear of the edges.
    SB::Place(get->gameObject(), {size.x / 2 - 40, -size.y / 2 + 40});
    Image* shortStroke = SB::Picture("Tick1", get->gameObject(), "UI/Solid/#FFFFFF", {0, 0}, {12, 26});
    SB::Place(shortStroke->gameObject(), {-10, -4});
    // Both strokes are upright bars. Turning the short one by 45 degrees and the long one by -40
    // makes them lean apart and meet near the bottom as a tick.
    shortStroke->gameObject()->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));
    Image* longStroke = SB::Picture("Tick2", get->gameObject(), "UI/Solid/#FFFFFF", {0, 0}, {12, 46});
    SB::Place(longStroke->gameObject(), {8, 2});
    longStroke->gameObject()->transform()->SetLocalRotation(Quaternion::Euler(0, 0, -40));
    return b;
}

// Lays out six equal day cells in two rows, a wide seventh cell and the claim button. The
// SingInPanel component is added before the cells because the loop reads its allBoxType, which
// must hold at least six entries as soon as the component exists.
void BuildSignIn(GameObject& rootRef) {
    GameObject* root = DimmedRoot(rootRef, 0.6f);
    Text* title = nullptr;
    GameObject* card = SB::Card(root, "Card", {690, 1010}, 110, "common_12", &title);
    SB::Place(card, {0, 10});
    Button* close = SB::CloseCross(card, "closeBtn");
    Text* hint = SB::Label("common_14", card, "", 26, {0, 0}, {620, 70}, false, SB::kMuted);
    SB::Place(hint->gameObject(), {0, 350});
    auto* panel = root->AddComponent<SingInPanel>();
    panel->closeBtn = close;
    panel->txtCommon_14 = hint;
    panel->txtCommon_12 = title;
    for (int d = 1; d <= 6; ++d) {
        // Days run left to right, then down. Day 5 gives col 1 and row 1, so x = -215 + 215 = 0
        // and y = 215 - 215 = 0. Cells are 200 wide at steps of 215, which leaves gaps of 15.
        int col = (d - 1) % 3, row = (d - 1) / 3;
        Text* t = nullptr;
        Button* b = DayCell(card, d, {-215.0f + 215.0f * float(col), 215.0f - 215.0f * float(row)}, {200, 200},
                            panel->allBoxType[size_t(d - 1)], &t);
        // Buttons and titles are appended together, so index d - 1 in both lists belongs to day d.
        // Day 7 is in neither list.
        panel->allDayBtns.emplace_back(b);
        panel->allDayTitleTxt.emplace_back(t);
    }
    Text* t7 = nullptr;
    // The width of 630 equals three 200-wide cells plus two gaps of 15, so the seventh day lines
    // up with the rows above. Kind -1 selects the large chest.
    Button* seven = DayCell(card, 7, {0, -205}, {630, 200}, -1, &t7);
    t7->SetText("");
    // Serves as day 7's caption in place of the cell's own title, which stays empty. At x = 110 it
    // sits to the right of the chest.
    Text* sevenLabel = SB::Label("carlist_25", seven->gameObject(), "", 32, {0, 0}, {360, 60}, false, SB::kInk);
    SB::Place(sevenLabel->gameObject(), {110, 0});
    // The seventh cell starts with its glow frame off, whereas days 1 to 6 leave this builder with
    // theirs on.
    seven->gameObject()->FindChild("kuang")->SetActive(false);
    panel->sevenDayBtn = seven;
    // Two equal entries, so either index shows the same picture.
    panel->sevenDayBtnSprites = {"UI/Panel/SignDay", "UI/Panel/SignDay"};
    Button* get = SB::ActionButton(card, "getBtn", "", "UI/Button/Confirm", {340, 104}, 38);
    Text* getLabel = SB::Label("common_04", get->gameObject(), "", 38, {0, 0}, {300, 90}, true, Color::white());
    (void)getLabel;
    SB::Place(get->gameObject(), {0, -410});
    panel->getBtn = get;
    panel->getBtnSprites = {"UI/Button/Confirm", "UI/Button/Confirm"};
    // Occupies the same spot as getBtn at {0, -410}, and both leave here active. Showing them
    // together overlaps them, with this text on top.
    Text* icon = SB::Label("common_13", card, "", 34, {0, 0}, {400, 90}, false, SB::kMuted);
    SB::Place(icon->gameObject(), {0, -410});
    panel->getIcon = icon;
    // Only texts that no panel field holds go in this list. The title, the hint and the day titles
    // are reached through SingInPanel's own fields.
    auto* names = root->AddComponent<NamedTexts>();
    names->texts = {sevenLabel, getLabel};
}

// ---- tasks

// One row, 80 high: icon, title over its progress bar, the reward, and the claim button.
GameObject* RowFrame(GameObject& root, TaskRow* row, const std::string& iconSprite) {
    // Fills the TaskRow fields that task and achievement rows share. The row component must
    // already be on the object, since its pointer is passed in and written to throughout.
    GameObject* g = &root;
    g->AddComponent<RectTransform>()->SetSizeDelta({680, 80});
    Image* bg = g->AddComponent<Image>();
    bg->sprite = "UI/Panel/TaskRow";
    bg->type = Image::Type::Sliced;
    // At 690 by 90 the highlight reaches 5 units past the 680 by 80 row on all sides, so it shows
    // as a rim around it.
    Image* light = SB::Picture("lightBg", g, "UI/Panel/Glow", {0, 0}, {690, 90});
    light->type = Image::Type::Sliced;
    light->color = Color(1, 0.85f, 0.3f, 0.8f);
    row->lightBg = light;
    Image* icon = SB::Picture("icon", g, iconSprite, {0, 0}, {56, 56});
    // The columns are fitted by hand across -340 to 340: icon up to -267, title and bar -255 to
    // 125, coin 120 to 156, amount 158 to 222, button 230 to 340. Widening one means moving its
    // neighbours.
    SB::Place(icon->gameObject(), {-295, 0});
    Text* title = SB::Label("titleName", g, "", 24, {0, 0}, {380, 34}, false, SB::kInk);
    title->alignment = TextAnchor::MiddleLeft;
    SB::Place(title->gameObject(), {-65, 17});
    row->titleName = title;
    // The pointer kept is the fill image, whose parent is the track. Position and progress text
    // therefore go on the parent: the text must not belong to the part that changes with progress.
    row->progressImg = SB::TrackBar("progress", g, "fill", {380, 24}, Color::Hex(0xDCE3EE), "UI/Solid/#2ECC71");
    SB::Place(row->progressImg->gameObject()->parent(), {-65, -18});
    row->progressTxt = SB::Label("progressTxt", row->progressImg->gameObject()->parent(), "", 20, {0, 0}, {380, 24}, false, SB::kInk);
    Image* money = SB::Picture("moneyTypeImg", g, "UI/Icon/Coin", {0, 0}, {36, 36});
    SB::Place(money->gameObject(), {138, 0});
    row->moneyTypeImg = money;
    Text* amount = SB::Label("moneyNumTxt", g, "", 22, {0, 0}, {64, 34}, false, SB::kGoldInk);
    SB::Place(amount->gameObject(), {190, 0});
    row->moneyNumTxt = amount;
    Button* receive = SB::ActionButton(g, "receiveBtn", "", "UI/Button/Grey", {110, 56}, 22);
    SB::Place(receive->gameObject(), {285, 0});
    // The green face lies over the button's grey one and is stored apart as receiveBtnBg, so the
    // row can change it without touching the button. The label is created after it to stay
    // readable.
    Image* receiveBg = SB::Picture("Receive", receive->gameObject(), "UI/Button/Confirm", {0, 0}, {110, 56});
    receiveBg->type = Image::Type::Sliced;
    Text* receiveLabel = SB::Label("common_04", receive->gameObject(), "", 22, {0, 0}, {106, 52}, true, Color::white());
    row->receiveBtn = receive;
    row->receiveBtnBg = receiveBg;
    row->allIcon = {"UI/Button/Grey", "UI/Button/Confirm", "UI/Button/Done"};
    // Covers the whole row, claim button included, because it is made after them. overTxt follows
    // it so that the text lies above the shade.
    row->shadowObj = Cover(g, "shadowObj", "UI/Panel/TaskDone", Color(0.85f, 0.88f, 0.93f, 0.55f), {680, 80});
    Text* over = SB::Label("overTxt", g, "", 26, {0, 0}, {140, 50}, false, Color::Hex(0x1E9E57));
    SB::Place(over->gameObject(), {250, 0});
    row->overTxt = over;
    auto* names = g->AddComponent<NamedTexts>();
    names->texts = {receiveLabel};
    row->flyCoinAni = g->AddComponent<FlyCoinAni>();
    return g;
}

// The component is an argument, so it is added before RowFrame runs. Task and achievement rows
// differ only in this component and in the icon.
void BuildTaskRow(GameObject& root) { RowFrame(root, root.AddComponent<TaskPrefab>(), "UI/Icon/Task"); }
void BuildAchieveRow(GameObject& root) { RowFrame(root, root.AddComponent<AchievePrefab>(), "UI/Icon/Crown"); }

// Makes an empty column that the panel fills with rows. With 80-high rows and a spacing of 4, five
// rows need 5 * 80 + 4 * 4 = 416 of the task grid's 420, and six need 500 of the achievement
// grid's 504. More rows need a taller grid and card.
GameObject* Grid(GameObject* parent, const std::string& name, float y, float height) {
    GameObject* g = UI::CreateUIObject(name, parent);
    engine::RT(g)->SetSizeDelta({680, height});
    SB::Place(g, {0, y});
    auto* layout = g->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 4;
    layout->childAlignment = TextAnchor::UpperCenter;
    return g;
}

// Builds a full screen rather than a card over a dimmer: an opaque background fills the root and
// catches touches itself. The object names used here also form the path given to the first
// tutorial step.
void BuildTasks(GameObject& rootRef) {
    GameObject* root = &rootRef;
    root->AddComponent<RectTransform>()->Stretch();
    Image* bg = UI::CreateImage("BG", root, "UI/Solid/#8FD3FF", {0, 0});
    SB::Stretch(bg->gameObject());
    bg->raycastTarget = true;
    auto* panel = root->AddComponent<TaskPanelNew>();
    // Both lists between the top bar and the bottom tabs.
    Image* view = UI::CreateImage("Viewport", bg->gameObject(), "", {0, 0});
    // Fully transparent: the image only gives the viewport button an area, and the background
    // shows through.
    view->color = Color(1, 1, 1, 0);
    // Anchored to all four corners, so the viewport follows the screen size. The offsets then cut
    // 137 off the bottom and kMenuTopBar off the top; the top offset is negative because it points
    // downwards.
    engine::RT(view->gameObject())->SetAnchors({0, 0}, {1, 1});
    engine::RT(view->gameObject())->SetOffsetMin({0, 137});
    engine::RT(view->gameObject())->SetOffsetMax({0, -SB::kMenuTopBar});  // under the lobby's top bar
    auto* viewport = view->gameObject()->AddComponent<Button>();
    viewport->transition = Selectable::Transition::None;
    panel->viewportBtn = viewport;
    auto top = [](GameObject* g, float y) {
        // Anchors and pivot at top centre make y the distance from the viewport's top edge to the
        // card's top edge, so the cards keep their place under the top bar when the screen height
        // changes.
        engine::RT(g)->SetAnchors({0.5f, 1}, {0.5f, 1});
        engine::RT(g)->SetPivot({0.5f, 1});
        engine::RT(g)->SetAnchoredPosition({0, y});
    };
    Text* taskTitle = nullptr;
    GameObject* taskCard = SB::Card(view->gameObject(), "TaskCard", {710, 490}, 64, "taskTitleTxt", &taskTitle);
    top(taskCard, -4);
    panel->taskTitleTxt = taskTitle;
    panel->taskContentGrid = Grid(taskCard, "taskContentGrid", -32, 420);
    Text* achieveTitle = nullptr;
    GameObject* achieveCard = SB::Card(view->gameObject(), "AchieveCard", {710, 574}, 64, "achieveTitleTxt", &achieveTitle);
    // The task card starts at -4 and is 490 high, so it ends at -494. Starting at -506 leaves a
    // gap of 12, and this card ends at -1080. A change to the first card's height has to be
    // carried over here.
    top(achieveCard, -506);
    panel->achieveTitleTxt = achieveTitle;
    panel->achieveContentGrid = Grid(achieveCard, "achieveContentGrid", -32, 504);

    // The walkthrough's two steps on this screen: claim the first task, then back to the hall.
    const std::string firstRow = "Dialog/DialogRoot/NormalUI/TaskPanelNew/BG/Viewport/TaskCard/taskContentGrid/task_1/receiveBtn";
    // The path in firstRow repeats the names BG, Viewport, TaskCard, taskContentGrid and
    // receiveBtn from above, and expects the first row to be called task_1. Renaming one of them
    // breaks the path. The guide's button has the claim button's size of 110 by 56 and its x of
    // 285.
    GameObject* taskGuide = XinShouYinDaoOverlay::Build(root, "YinDaoTask", "yinDao_taskBtn", "UI/Button/Confirm", {285, 390},
                                                        {110, 56}, {0, 250}, "TaskPanelNew", firstRow);
    GameObject* backGuide = XinShouYinDaoOverlay::Build(root, "YinDaoBack", "yinDao_backBtn", "UI/Button/Blue", {0, -420},
                                                        {320, 104}, {0, -240}, "TaskPanelNew", "");
    // Pairs each guide with its button's name and with the names of its two texts. The button
    // names must equal those passed to Build above, because the children are looked up by them.
    const struct { GameObject* guide; const char* button; const char* hint; const char* label; } guides[] = {
        {taskGuide, "yinDao_taskBtn", "task_02", "common_04"},
        {backGuide, "yinDao_backBtn", "common_02", "common_02"}};
    for (const auto& g : guides) {
        auto* names = g.guide->AddComponent<NamedTexts>();
        // The hint is listed before the button label in both guides. HintCard is a child that
        // Build creates, so the guides have to exist before this loop.
        names->texts.push_back(SB::Label(g.hint, g.guide->FindChild("HintCard"), "", 32, {0, 0}, {580, 130}, false, SB::kInk));
        names->texts.push_back(SB::Label(g.label, g.guide->FindChild(g.button), "", 28, {0, 0}, {300, 90}, true, Color::white()));
    }
    panel->yinDao_taskBtn = taskGuide->FindChild("yinDao_taskBtn")->GetComponent<Button>();
    panel->yinDao_backBtn = backGuide->FindChild("yinDao_backBtn")->GetComponent<Button>();

    // The claims' coins fly from the claim button to the top bar's gold and diamond icons.
    panel->goldFromPoint = UI::CreateUIObject("goldFromPoint", root);
    // The targets are fixed offsets under the panel root and are not read from the top bar. If the
    // gold or diamond icon moves there, these numbers must change too.
    panel->goldTargetPoint = UI::CreateUIObject("goldTargetPoint", root);
    SB::Place(panel->goldTargetPoint.get(), {-78, 605});
    panel->dialmondTargetPoint = UI::CreateUIObject("dialmondTargetPoint", root);
    SB::Place(panel->dialmondTargetPoint.get(), {162, 605});
}

// ---- settings

Button* Switch(GameObject* parent, const std::string& name, const std::string& title, float y, Text** titleTxt) {
    *titleTxt = SB::Label(title, parent, "", 32, {0, 0}, {300, 60}, false, SB::kInk);
    (*titleTxt)->alignment = TextAnchor::MiddleLeft;
    // The left-aligned title covers x from -300 to 0 and the switch 70 to 270, so every settings
    // row has the same two columns.
    SB::Place((*titleTxt)->gameObject(), {-150, y});
    Image* face = UI::CreateImage(name, parent, "", {200, 70});
    // The face is invisible and serves as the touch area. What the player sees are the two
    // pictures beneath it in the hierarchy.
    face->color = Color(1, 1, 1, 0);
    SB::Place(face->gameObject(), {170, y});
    auto* b = face->gameObject()->AddComponent<Button>();
    b->targetGraphic = face;
    Image* on = SB::Picture("openBg", face->gameObject(), "UI/Button/Confirm", {0, 0}, {200, 70});
    on->type = Image::Type::Sliced;
    SB::Label("openTxt", on->gameObject(), "", 30, {0, 0}, {190, 64}, true, Color::white());
    // The on and off pictures have the same size and place, each with its own text as a child, so
    // toggling a picture toggles its text. Both start active here, with the off picture on top
    // until one is hidden.
    Image* off = SB::Picture("closeBg", face->gameObject(), "UI/Button/Grey", {0, 0}, {200, 70});
    off->type = Image::Type::Sliced;
    SB::Label("closeTxt", off->gameObject(), "", 30, {0, 0}, {190, 64}, true, Color::white());
    return b;
}

// Stacks the name field, three switches and the language choice on one card, and stores each
// widget in SettingPanel. Captions are left empty and reached through the panel's fields.
void BuildSettings(GameObject& rootRef) {
    GameObject* root = DimmedRoot(rootRef, 0.6f);
    Text* title = nullptr;
    GameObject* card = SB::Card(root, "Card", {660, 860}, 110, "titleTxt", &title);
    SB::Place(card, {0, 20});
    auto* panel = root->AddComponent<SettingPanel>();
    panel->titleTxt = title;
    panel->backBtn = SB::CloseCross(card, "backBtn");
    Text* nameTitle = SB::Label("setting_02", card, "", 32, {0, 0}, {300, 60}, false, SB::kInk);
    nameTitle->alignment = TextAnchor::MiddleLeft;
    SB::Place(nameTitle->gameObject(), {-150, 250});
    panel->nickNameTitletxt = nameTitle;
    Image* field = UI::CreateImage("settingNickName", card, "UI/Panel/Field", {560, 80});
    field->type = Image::Type::Sliced;
    field->color = Color::Hex(0xEEF2F8);
    SB::Place(field->gameObject(), {0, 170});
    Text* fieldText = SB::Label("Text", field->gameObject(), "", 32, {0, 0}, {520, 70}, false, SB::kInk);
    fieldText->alignment = TextAnchor::MiddleLeft;
    auto* input = field->gameObject()->AddComponent<InputField>();
    // The input field edits this separate label, so the label must exist first. It is 40 narrower
    // than the field, which leaves a margin of 20 at both ends.
    input->textComponent = fieldText;
    input->targetGraphic = field;
    panel->settingNickName = input;
    Text* shown = SB::Label("nickName", card, "", 26, {0, 0}, {400, 40}, false, SB::kMuted);
    SB::Place(shown->gameObject(), {0, 110});
    panel->nickName = shown;
    Text* t = nullptr;
    panel->soundBtn = Switch(card, "soundBtn", "setting_03", 20, &t);
    // The same variable receives the title of all three switches, so it has to be copied into the
    // panel before the next Switch call overwrites it.
    panel->soundTitleTxt = t;
    panel->musicBtn = Switch(card, "musicBtn", "setting_04", -80, &t);
    panel->musicTitleTxt = t;
    panel->vibrationBtn = Switch(card, "vibrationBtn", "setting_05", -180, &t);
    panel->vibrationTitleTxt = t;
    Text* langTitle = SB::Label("txtSetting_06", card, "", 32, {0, 0}, {300, 60}, false, SB::kInk);
    langTitle->alignment = TextAnchor::MiddleLeft;
    SB::Place(langTitle->gameObject(), {-150, -290});
    panel->txtSetting_06 = langTitle;
    Image* drop = UI::CreateImage("dropdownLanguage", card, "UI/Button/Blue", {240, 70});
    drop->type = Image::Type::Sliced;
    SB::Place(drop->gameObject(), {150, -290});
    Text* caption = SB::Label("Label", drop->gameObject(), "", 30, {0, 0}, {230, 64}, true, Color::white());
    auto* dropdown = drop->gameObject()->AddComponent<Dropdown>();
    dropdown->captionText = caption;
    dropdown->targetGraphic = drop;
    // The order fixes the option indices: 0 is 简体中文 and 1 is English. Inserting an entry before
    // them shifts what a stored or compared index means.
    dropdown->AddOptions({"简体中文", "English"});
    panel->dropdownLanguage = dropdown;
}

// ---- map choice

void BuildMap(GameObject& rootRef) {
    GameObject* root = DimmedRoot(rootRef, 0.6f);
    // Header height 0 and a null title pointer: this card has no title to fill in.
    GameObject* card = SB::Card(root, "Card", {680, 900}, 0, "", nullptr);
    SB::Place(card, {0, -20});
    auto* panel = root->AddComponent<MapPanel>();
    panel->backButton = SB::CloseCross(card, "backButton");
    // One colour for each of the four entries. The loop indexes this array, so a further map needs
    // a further colour.
    const char* sea[] = {"#6B7686", "#F28C28", "#1E6FD9", "#7A8596"};
    for (int i = 0; i < 4; ++i) {
        Image* bg = UI::CreateImage("Map_" + std::to_string(i), card, "UI/Panel/MapEntry", {300, 380});
        bg->type = Image::Type::Sliced;
        // Odd entries go right and the first two go on top: i = 2 is even and not below 2, giving
        // {-160, -200}, the bottom left. Entries of 300 by 380 at these offsets leave gaps of 20
        // both ways.
        SB::Place(bg->gameObject(), {i % 2 ? 160.0f : -160.0f, i < 2 ? 200.0f : -200.0f});
        auto* b = bg->gameObject()->AddComponent<Button>();
        b->targetGraphic = bg;
        // Children 0 and 1: the lock overlays (every map is open, so they are hidden when shown).
        Image* lockShade = SB::Picture("LockShade", bg->gameObject(), "UI/Panel/MapLock", {0, 0}, {300, 380});
        lockShade->color = Color(0.1f, 0.12f, 0.18f, 0.55f);
        SB::Picture("LockIcon", bg->gameObject(), "UI/Panel/Lock", {0, 0}, {70, 84});
        Image* island = SB::Picture("Island", bg->gameObject(), std::string("UI/Circle/") + sea[i], {0, 0}, {220, 220});
        SB::Place(island->gameObject(), {0, 40});
        SB::Place(SB::Picture("Sand", island->gameObject(), "UI/Circle/#F2D27A", {0, 0}, {150, 150})->gameObject(), {0, 0});
        // Entry 0 shows a question mark. The others repeat the sea colour in a 60-wide disc on the
        // 150-wide sand, which makes the island look like a ring.
        if (i == 0) SB::Label("Mark", island->gameObject(), "?", 90, {0, 0}, {150, 150}, false, Color::Hex(0x2B3442));
        else SB::Place(SB::Picture("Lagoon", island->gameObject(), std::string("UI/Circle/") + sea[i], {0, 0}, {60, 60})->gameObject(), {0, 0});
        Image* nameBg = SB::Picture("MapNameBg", bg->gameObject(), "UI/Header/MapName", {0, 0}, {270, 64});
        nameBg->type = Image::Type::Sliced;
        SB::Place(nameBg->gameObject(), {0, -108});
        SB::Label("NameTxt", nameBg->gameObject(), "", 28, {0, 0}, {260, 60}, true, Color::white());
        if (i == 0) {
            // The random entry needs no crowns: no lock, no lock text.
            lockShade->gameObject()->SetActive(false);
            bg->gameObject()->FindChild("LockIcon")->SetActive(false);
        } else {
            // Exists only in entries 1 to 3, so code that looks for UnLockText has to expect none
            // in entry 0.
            Text* lock = SB::Label("UnLockText", bg->gameObject(), "", 20, {0, 0}, {280, 50}, false, SB::kMuted);
            SB::Place(lock->gameObject(), {0, -158});
        }
        // Appended in loop order, so the index in grids equals the number in the Map_ name.
        panel->grids.emplace_back(bg->gameObject());
    }
}

// ---- strengthen offer

void BuildStronger(GameObject& rootRef) {
    // Builds the offer card with three stat rows and an ad button, plus a separate start button
    // below the card.
    GameObject* root = DimmedRoot(rootRef, 0.65f);
    auto* panel = root->AddComponent<StrongerPanel>();
    GameObject* view = SB::Card(root, "view", {640, 820}, 110, "common_08", nullptr);
    SB::Place(view, {0, 40});
    panel->view = view;
    // Card was given no pointer to fill, so the title is fetched by path. The path relies on Card
    // placing the title under "Header" with the name passed to it.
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
        // Rows sit at y = -70, -144 and -218. A step of 74 with pills 62 high leaves 12 between
        // them.
        SB::Place(pill->gameObject(), {0, -70.0f - 74.0f * float(i)});
        rows[i] = SB::Label(stats[i], pill->gameObject(), "", 32, {0, 0}, {500, 58}, true, Color::white());
    }
    // The row order is tied to the order of the names in stats: index 0 is speed, 1 impact and 2
    // stability. Reordering one without the other mixes up the values.
    panel->speedTxt = rows[0];
    panel->impactTxt = rows[1];
    panel->stabilityTxt = rows[2];
    // Has the same name as the card's title, which sits one level deeper under "Header". Use the
    // full path to reach the title, as above.
    GameObject* adParent = UI::CreateUIObject("common_08", view);
    engine::RT(adParent)->SetSizeDelta({420, 110});
    SB::Place(adParent, {0, -330});
    Button* receive = SB::ActionButton(adParent, "receiveBtn", "", "UI/Button/Ad", {420, 110}, 36);
    SB::Place(SB::Picture("Play", receive->gameObject(), "UI/Icon/Play", {0, 0}, {56, 56})->gameObject(), {-150, 0});
    // Shifts the button's own label 30 to the right to make room for the play icon at -150.
    if (GameObject* t = receive->gameObject()->FindChild("Text")) SB::Place(t, {30, 0});
    panel->receiveBtn = receive;
    Button* start = SB::ActionButton(root, "box_10", "", "UI/Button/Grey", {300, 84}, 30);
    // The tag is spelled with a double g, and lookups have to use exactly this spelling.
    start->gameObject()->SetTag("StronggerStart");
    // The button belongs to the root, not to the card. The card ends at 40 - 410 = -370 and the
    // button begins at -470 + 42 = -428, so 58 units separate them.
    SB::Place(start->gameObject(), {0, -470});
    panel->startBtn = start;
}

// ---- free gold

void BuildReward(GameObject& rootRef) {
    GameObject* root = DimmedRoot(rootRef, 0.65f);
    auto* panel = root->AddComponent<RewardPanelNew>();
    Text* title = nullptr;
    GameObject* card = SB::Card(root, "Card", {600, 620}, 110, "main_12", &title);
    SB::Place(card, {0, 40});
    Image* glow = SB::Picture("Glow", card, "UI/Circle/#FFE082", {0, 0}, {300, 300});
    glow->color = Color(1, 0.88f, 0.4f, 0.5f);
    SB::Place(glow->gameObject(), {0, 40});
    Image* coin = SB::Picture("Coin", card, "UI/Icon/Coin", {0, 0}, {170, 170});
    SB::Place(coin->gameObject(), {0, 40});
    Text* amount = SB::Label("getGoldNumText", card, "", 56, {0, 0}, {500, 80}, false, SB::kGoldInk);
    SB::Place(amount->gameObject(), {0, -150});
    panel->getGoldNumText = amount;
    Button* close = SB::ActionButton(card, "closeBtn", "", "UI/Button/Confirm", {300, 96}, 36);
    SB::Label("common_04", close->gameObject(), "", 36, {0, 0}, {280, 90}, true, Color::white());
    SB::Place(close->gameObject(), {0, -250});
    panel->closeBtn = close;
    // A child of the root, so its position is independent of the card's offset of 40.
    GameObject* target = UI::CreateUIObject("goldTargetPoint", root);
    SB::Place(target, {10, 605});
    panel->goldTargetPoint = target;
    auto* burst = coin->gameObject()->AddComponent<FlyCoinAni>();
    // Looked up while the panel is being built, through the current world's resources and not the
    // object passed to Register. A current world must therefore exist at that moment.
    burst->coinObjPrefab = engine::World::Current().resources().LoadTemplate("Prefabs/UIPrefabs/GoldPrefab");
    burst->fromPosObj = coin->gameObject();
    burst->toPosObj = target;
    // The effect sits on the coin picture but is given the root as parent, the same object that
    // holds its target.
    burst->parent = root;
    panel->onlineRewardFlyCoinInstance = burst;
    auto* names = root->AddComponent<NamedTexts>();
    // The close button's label was not kept when created, so it is found again by its name; the
    // two names must stay equal.
    names->texts = {title, close->gameObject()->FindChild("common_04")->GetComponent<Text>()};
}

// Shared picture for the coin and diamond templates. It ignores touches, so a coin passing over a
// button does not block it.
void CoinOf(GameObject& g, const char* sprite) {
    g.AddComponent<RectTransform>()->SetSizeDelta({44, 44});
    auto* img = g.AddComponent<Image>();
    img->sprite = sprite;
    img->raycastTarget = false;
}
// A template builder receives only the root object, so these small wrappers supply the sprite.
void Coin(GameObject& g) { CoinOf(g, "UI/Icon/Coin"); }
void Diamond(GameObject& g) { CoinOf(g, "UI/Icon/Diamond"); }

// ---- ad gift

void BuildGift(GameObject& rootRef) {
    // Builds the gift card with amount, remaining-times text and ad button, and a back button
    // under the card. The component's fields hold the changing widgets, while the title and ad
    // label go to NamedTexts.
    GameObject* root = DimmedRoot(rootRef, 0.6f);
    auto* box = root->AddComponent<HallAdvertiseTipKuang>();
    GameObject* card = SB::Card(root, "Card", {600, 660}, 110, "main_17", nullptr);
    SB::Place(card, {0, 40});
    box->closeBtn = SB::CloseCross(card, "closeBtn");
    Image* glow = SB::Picture("Glow", card, "UI/Circle/#D9C8FF", {0, 0}, {260, 260});
    glow->color = Color(0.85f, 0.78f, 1, 0.6f);
    SB::Place(glow->gameObject(), {0, 110});
    Image* icon = SB::Picture("moneyIcon", card, "UI/Icon/Coin", {0, 0}, {150, 150});
    SB::Place(icon->gameObject(), {0, 110});
    box->moneyIcon = icon;
    Text* num = SB::Label("numTxt", card, "", 48, {0, 0}, {400, 70}, false, SB::kGoldInk);
    SB::Place(num->gameObject(), {0, -30});
    box->numTxt = num;
    Text* hint = SB::Label("box_08", card, "", 28, {0, 0}, {540, 44}, false, SB::kMuted);
    SB::Place(hint->gameObject(), {0, -85});
    box->txtBox_08 = hint;
    Text* left = SB::Label("box_09", card, "", 26, {0, 0}, {540, 44}, false, SB::kInk);
    SB::Place(left->gameObject(), {0, -130});
    box->getTimesTipTxt = left;
    Button* ad = SB::ActionButton(card, "advertiseBtn", "", "UI/Button/Ad", {380, 104}, 36);
    SB::Place(SB::Picture("Play", ad->gameObject(), "UI/Icon/Play", {0, 0}, {52, 52})->gameObject(), {-130, 0});
    Text* adLabel = SB::Label("common_01", ad->gameObject(), "", 36, {0, 0}, {260, 90}, true, Color::white());
    // Offset to clear the play icon: the 260-wide label spans -100 to 160, and the icon ends at
    // -130 + 26 = -104.
    SB::Place(adLabel->gameObject(), {30, 0});
    SB::Place(ad->gameObject(), {0, -230});
    box->advertiseBtn = ad;
    Button* back = SB::ActionButton(root, "box_10", "", "UI/Button/Grey", {300, 84}, 30);
    SB::Place(back->gameObject(), {0, -380});
    box->backBtn = back;
    // Must run before the rename below, since the label that ActionButton made is found by its
    // name "Text". Afterwards both the button and its label are called box_10.
    box->backTxt = back->gameObject()->FindChild("Text")->GetComponent<Text>();
    box->backTxt->gameObject()->SetName("box_10");
    auto* names = root->AddComponent<NamedTexts>();
    names->texts = {card->FindChild("Header/main_17")->GetComponent<Text>(), adLabel};
}

// ---- division rules and rank

void BuildRules(GameObject& rootRef) {
    // DimmedRoot is not used because here the dimmer itself needs a name and a Button, so that a
    // tap beside the card arrives at bgCloseBtn.
    GameObject* root = &rootRef;
    root->AddComponent<RectTransform>()->Stretch();
    Image* dim = SB::Dimmer(root, "bgCloseBtn", 0.6f);
    dim->raycastTarget = true;
    auto* bg = dim->gameObject()->AddComponent<Button>();
    bg->transition = Selectable::Transition::None;
    auto* panel = root->AddComponent<DwRulePanel>();
    panel->bgCloseBtn = bg;
    Text* title = nullptr;
    GameObject* card = SB::Card(root, "Card", {660, 700}, 110, "level_01", &title);
    SB::Place(card, {0, 0});
    panel->closeBtn = SB::CloseCross(card, "closeBtn");
    // The title takes index 0 of allText and the rule text added at the end takes index 1. Code
    // that fills the list by index depends on this order.
    panel->allText.emplace_back(title);
    // Three badges climbing, and the rule in words under them.
    const char* badges[] = {"DuanWei/Black iron", "DuanWei/Bronze", "DuanWei/Silver"};
    for (int i = 0; i < 3; ++i) {
        Image* b = SB::Picture("Badge" + std::to_string(i), card, badges[i], {0, 0}, {110, 110});
        // Each badge stands 190 further right and 20 higher than the one before: {-190, 150}, {0,
        // 170}, {190, 190}.
        SB::Place(b->gameObject(), {-190.0f + 190.0f * float(i), 150.0f + 20.0f * float(i)});
    }
    SB::Place(SB::Picture("Crown", card, "UI/Icon/Crown", {0, 0}, {70, 70})->gameObject(), {0, 40});
    Text* rule = SB::Label("tooltip_03", card, "", 28, {0, 0}, {580, 260}, false, SB::kInk);
    SB::Place(rule->gameObject(), {0, -160});
    panel->allText.emplace_back(rule);
}

// Builds a fixed board of five sample rows. They are children of the board picture, so they move
// and hide with it.
void BuildRank(GameObject& rootRef) {
    GameObject* root = DimmedRoot(rootRef, 0.6f);
    auto* panel = root->AddComponent<RankPanel>();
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
        // The first row is fully opaque and the other four are at three quarters, which sets off
        // the top place.
        row->color = Color(1, 1, 1, i == 0 ? 1.0f : 0.75f);
        // Rows sit at 220, 110, 0, -110 and -220. They are 90 high, so the gaps are 20 and the
        // outer rows end at 265 and -265, inside the board's half height of 300.
        SB::Place(row->gameObject(), {0, 220.0f - 110.0f * float(i)});
        SB::Place(SB::Picture("Crown", row->gameObject(), "UI/Icon/Crown", {0, 0}, {56, 56})->gameObject(), {-210, 0});
        // Places count from 1 while the loop counts from 0. The number is written here once and no
        // pointer to it is kept.
        SB::Label("Place", row->gameObject(), std::to_string(i + 1), 36, {0, 0}, {80, 80}, true, Color::white());
    }
    panel->curLanguageImage = pic;
    // Both language entries name the same board picture, so the choice of index makes no visible
    // difference.
    panel->allLanguageSprites = {"UI/Panel/RankBoard", "UI/Panel/RankBoard"};
    panel->closeBtn = SB::CloseCross(bg, "closeBtn");
}

}  // namespace

// Binds each builder to the path under which its template is requested. It has to run before one
// of these paths is loaded.
void LobbyPanelsView::Register(Resources& resources) {
    // Puts the dialog folder in front of the name. The lambda holds resources by reference, which
    // is fine because it is used only within this call.
    auto panel = [&resources](const char* name, Template::Builder build) {
        resources.RegisterTemplate(std::string(UIPath::kDialogFolder) + name, std::move(build));
    };
    // Rows and coins use the full paths declared in TaskPanelNew, without the dialog prefix, so
    // the panel and this registration share one constant for each.
    resources.RegisterTemplate(TaskPanelNew::kTaskRowPath, BuildTaskRow);
    resources.RegisterTemplate(TaskPanelNew::kAchieveRowPath, BuildAchieveRow);
    resources.RegisterTemplate(TaskPanelNew::kGoldPath, Coin);
    resources.RegisterTemplate(TaskPanelNew::kDiamondPath, Diamond);
    panel("SingInPanel", BuildSignIn);
    // The name is the lookup key and need not match the class: SettingPanelNew builds an object
    // with a SettingPanel component. Callers must use the key.
    panel("SettingPanelNew", BuildSettings);
    panel("MapPanel", BuildMap);
    panel("StrongerPanel", BuildStronger);
    panel("RewardPanelNew", BuildReward);
    panel("HallAdvertiseTipKuang", BuildGift);
    panel("DwRulePanel", BuildRules);
    panel("RankPanel", BuildRank);
    panel("TaskPanelNew", BuildTasks);
}
