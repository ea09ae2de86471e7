#include "lobby/LobbyPanelsView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/ScreenBuild.h"
#include "framework/UIPath.h"
#include "garage/GarageUi.h"
#include "garage/NamedTexts.h"
#include "lobby/AchievePrefab.h"
#include "lobby/SingInPanel.h"
#include "lobby/TaskPanelNew.h"
#include "lobby/TaskPrefab.h"

using namespace engine;
using namespace GarageUi;
using SB = ScreenBuild;

namespace {

Button* Cover(GameObject* parent, const std::string& name, const std::string& sprite, Color tint, Vector2 size) {
    Image* img = UI::CreateImage(name, parent, sprite, size);
    img->color = tint;
    auto* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    b->transition = Selectable::Transition::None;
    return b;
}

// ---- sign-in

Button* DayCell(GameObject* parent, int day, Vector2 pos, Vector2 size, int kind, Text** title) {
    Image* bg = UI::CreateImage("Day" + std::to_string(day), parent, "UI/Panel/SignDay", size);
    bg->type = Image::Type::Sliced;
    Place(bg->gameObject(), pos);
    auto* b = bg->gameObject()->AddComponent<Button>();
    b->targetGraphic = bg;
    Image* kuang = Icon(bg->gameObject(), "kuang", "UI/Panel/Glow", {size.x + 16, size.y + 16});
    kuang->type = Image::Type::Sliced;
    kuang->color = Color::Hex(0xFFB300);
    bg->gameObject()->FindChild("kuang")->SetSiblingIndex(0);
    *title = Label(bg->gameObject(), "Title", "", 26, {size.x, 40}, kInk);
    Place((*title)->gameObject(), {0, size.y / 2 - 28});
    if (kind >= 0) {
        Image* box = Icon(bg->gameObject(), "Box", SB::BoxSprite(kind), {110, 96});
        Place(box->gameObject(), {0, -10});
        SB::ChestTrim(box->gameObject());
    } else {
        // The day-7 chest: a larger gold box with a glow and a crown.
        Image* glow = Icon(bg->gameObject(), "Glow", "UI/Circle/#FFE082", {220, 220});
        glow->color = Color(1, 0.88f, 0.4f, 0.5f);
        Place(glow->gameObject(), {-120, -6});
        Image* box = Icon(bg->gameObject(), "Box", SB::BoxSprite(0), {170, 146});
        Place(box->gameObject(), {-120, -6});
        SB::ChestTrim(box->gameObject());
        Image* crown = Icon(bg->gameObject(), "Crown", "UI/Icon/Crown", {70, 70});
        Place(crown->gameObject(), {-120, 84});
    }
    Button* shadow = Cover(bg->gameObject(), "shadow", "UI/Panel/SignShadow", Color(0.16f, 0.2f, 0.28f, 0.45f), size);
    (void)shadow;
    Button* get = Cover(bg->gameObject(), "get", "UI/Icon/Check", Color::Hex(0x2ECC71), {72, 72});
    Place(get->gameObject(), {size.x / 2 - 40, -size.y / 2 + 40});
    return b;
}

void BuildSignIn(GameObject& rootRef) {
    GameObject* root = &rootRef;
    root->AddComponent<RectTransform>()->Stretch();
    Dimmer(root, "Dim", 0.6f)->raycastTarget = true;
    Text* title = nullptr;
    GameObject* card = Card(root, "Card", {690, 1010}, 110, "common_12", &title);
    Place(card, {0, 10});
    Button* close = CloseCross(card, "closeBtn");
    Text* hint = Label(card, "common_14", "", 26, {620, 70}, kMuted);
    Place(hint->gameObject(), {0, 350});
    auto* panel = root->AddComponent<SingInPanel>();
    panel->closeBtn = close;
    panel->txtCommon_14 = hint;
    panel->txtCommon_12 = title;
    for (int d = 1; d <= 6; ++d) {
        int col = (d - 1) % 3, row = (d - 1) / 3;
        Text* t = nullptr;
        Button* b = DayCell(card, d, {-215.0f + 215.0f * float(col), 215.0f - 215.0f * float(row)}, {200, 200},
                            panel->allBoxType[size_t(d - 1)], &t);
        panel->allDayBtns.emplace_back(b);
        panel->allDayTitleTxt.emplace_back(t);
    }
    Text* t7 = nullptr;
    Button* seven = DayCell(card, 7, {0, -205}, {630, 200}, -1, &t7);
    t7->SetText("");
    Text* sevenLabel = Label(seven->gameObject(), "carlist_25", "", 32, {360, 60}, kInk);
    Place(sevenLabel->gameObject(), {110, 0});
    seven->gameObject()->FindChild("kuang")->SetActive(false);
    panel->sevenDayBtn = seven;
    panel->sevenDayBtnSprites = {"UI/Panel/SignDay", "UI/Panel/SignDay"};
    Button* get = ActionButton(card, "getBtn", "", "UI/Button/Confirm", {340, 104}, 38);
    Text* getLabel = Label(get->gameObject(), "common_04", "", 38, {300, 90}, Color::white(), true);
    (void)getLabel;
    Place(get->gameObject(), {0, -410});
    panel->getBtn = get;
    panel->getBtnSprites = {"UI/Button/Confirm", "UI/Button/Confirm"};
    Text* icon = Label(card, "common_13", "", 34, {400, 90}, kMuted);
    Place(icon->gameObject(), {0, -410});
    panel->getIcon = icon;
    auto* names = root->AddComponent<NamedTexts>();
    names->texts = {sevenLabel, getLabel};
}

// ---- tasks

GameObject* RowFrame(GameObject& root, TaskRow* row, const std::string& iconSprite) {
    GameObject* g = &root;
    g->AddComponent<RectTransform>()->SetSizeDelta({680, 120});
    Image* bg = g->AddComponent<Image>();
    bg->sprite = "UI/Panel/TaskRow";
    bg->type = Image::Type::Sliced;
    Image* light = Icon(g, "lightBg", "UI/Panel/Glow", {690, 130});
    light->type = Image::Type::Sliced;
    light->color = Color(1, 0.85f, 0.3f, 0.8f);
    row->lightBg = light;
    Image* icon = Icon(g, "icon", iconSprite, {76, 76});
    Place(icon->gameObject(), {-285, 0});
    Text* title = Label(g, "titleName", "", 26, {380, 40}, kInk);
    title->alignment = TextAnchor::MiddleLeft;
    Place(title->gameObject(), {-35, 24});
    row->titleName = title;
    row->progressImg = Bar(g, "progress", "fill", {380, 28}, Color::Hex(0xDCE3EE), "UI/Solid/#2ECC71");
    Place(row->progressImg->gameObject()->parent(), {-35, -22});
    Text* progress = Label(row->progressImg->gameObject()->parent(), "progressTxt", "", 22, {380, 28}, kInk);
    row->progressTxt = progress;
    Image* money = Icon(g, "moneyTypeImg", "UI/Icon/Coin", {44, 44});
    Place(money->gameObject(), {200, 26});
    row->moneyTypeImg = money;
    Text* amount = Label(g, "moneyNumTxt", "", 26, {110, 40}, kGoldInk);
    Place(amount->gameObject(), {275, 26});
    row->moneyNumTxt = amount;
    Button* receive = ActionButton(g, "receiveBtn", "", "UI/Button/Grey", {150, 60}, 26);
    Place(receive->gameObject(), {250, -24});
    Image* receiveBg = Icon(receive->gameObject(), "Receive", "UI/Button/Confirm", {150, 60});
    receiveBg->type = Image::Type::Sliced;
    Label(receiveBg->gameObject(), "common_04", "", 26, {140, 56}, Color::white(), true);
    row->receiveBtn = receive;
    row->receiveBtnBg = receiveBg;
    row->allIcon = {"UI/Button/Grey", "UI/Button/Confirm", "UI/Button/Done"};
    Button* shadow = Cover(g, "shadowObj", "UI/Panel/TaskDone", Color(0.85f, 0.88f, 0.93f, 0.55f), {680, 120});
    row->shadowObj = shadow;
    Text* over = Label(g, "overTxt", "", 28, {160, 50}, Color::Hex(0x1E9E57));
    Place(over->gameObject(), {250, 0});
    row->overTxt = over;
    auto* names = g->AddComponent<NamedTexts>();
    names->texts = {receiveBg->gameObject()->FindChild("common_04")->GetComponent<Text>()};
    return g;
}

void BuildTaskRow(GameObject& root) { RowFrame(root, root.AddComponent<TaskPrefab>(), "UI/Icon/Task"); }
void BuildAchieveRow(GameObject& root) { RowFrame(root, root.AddComponent<AchievePrefab>(), "UI/Icon/Crown"); }

GameObject* Grid(GameObject* parent, const std::string& name, float y, float height) {
    GameObject* g = UI::CreateUIObject(name, parent);
    RT(g)->SetSizeDelta({680, height});
    Place(g, {0, y});
    auto* layout = g->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 8;
    layout->childAlignment = TextAnchor::UpperCenter;
    return g;
}

void BuildTasks(GameObject& rootRef) {
    GameObject* root = &rootRef;
    root->AddComponent<RectTransform>()->Stretch();
    Image* bg = UI::CreateImage("BG", root, "UI/Solid/#8FD3FF", {0, 0});
    Stretch(bg->gameObject());
    bg->raycastTarget = true;
    auto* panel = root->AddComponent<TaskPanelNew>();
    auto* viewport = bg->gameObject()->AddComponent<Button>();
    viewport->transition = Selectable::Transition::None;
    panel->viewportBtn = viewport;
    Text* taskTitle = nullptr;
    GameObject* taskCard = Card(bg->gameObject(), "TaskCard", {710, 740}, 80, "taskTitleTxt", &taskTitle);
    Place(taskCard, {0, 175});
    panel->taskTitleTxt = taskTitle;
    panel->taskContentGrid = Grid(taskCard, "taskContentGrid", -40, 640);
    Text* achieveTitle = nullptr;
    GameObject* achieveCard = Card(bg->gameObject(), "AchieveCard", {710, 900}, 80, "achieveTitleTxt", &achieveTitle);
    Place(achieveCard, {0, -520});
    panel->achieveTitleTxt = achieveTitle;
    panel->achieveContentGrid = Grid(achieveCard, "achieveContentGrid", -40, 800);
}

}  // namespace

void LobbyPanelsView::Register(Resources& resources) {
    auto panel = [&resources](const char* name, Template::Builder build) {
        resources.RegisterTemplate(std::string(UIPath::kDialogFolder) + name, std::move(build));
    };
    resources.RegisterTemplate(TaskPanelNew::kTaskRowPath, BuildTaskRow);
    resources.RegisterTemplate(TaskPanelNew::kAchieveRowPath, BuildAchieveRow);
    panel("SingInPanel", BuildSignIn);
    panel("TaskPanelNew", BuildTasks);
}
