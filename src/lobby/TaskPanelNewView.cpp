/*
 * Builds the tasks screen and registers the templates it clones. Build lays out two cards with an
 * empty grid each, the two walkthrough guides and the points for the coin flight, and stores them
 * in the TaskPanelNew component. The rows are not made here: RegisterParts links template paths to
 * builder functions, and the panel instantiates them when first shown. Object names matter
 * throughout, as they serve as text keys and as parts of lookup paths.
 */
#include "lobby/TaskPanelNewView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/effects/FlyCoinAni.h"
#include "framework/screen/ScreenBuild.h"
#include "garage/NamedTexts.h"
#include "lobby/AchievePrefab.h"
#include "lobby/LobbyViewParts.h"
#include "lobby/TaskPanelNew.h"
#include "lobby/TaskPrefab.h"
#include "tutorial/XinShouYinDaoOverlay.h"

using namespace engine;
using SB = ScreenBuild;

namespace {

// One row, 80 high: icon, title over its progress bar, the reward, and the claim button.
GameObject* RowFrame(GameObject& root, TaskRow* row, const std::string& iconSprite) {
    // The caller adds the row component first and passes it in; this fills its references. Offsets
    // are from the centre of the 680 wide row, so x runs from -340 to 340: the icon spans -323 to
    // -267, the title and bar -255 to 125, the amount 158 to 222, and the button 230 to 340.
    GameObject* g = &root;
    g->AddComponent<RectTransform>()->SetSizeDelta({680, 80});
    Image* bg = g->AddComponent<Image>();
    bg->sprite = "UI/Panel/TaskRow";
    bg->type = Image::Type::Sliced;
    // Larger than the row by 5 on each side, so the glow shows as a rim around it.
    Image* light = SB::Picture("lightBg", g, "UI/Panel/Glow", {0, 0}, {690, 90});
    light->type = Image::Type::Sliced;
    light->color = Color(1, 0.85f, 0.3f, 0.8f);
    row->lightBg = light;
    Image* icon = SB::Picture("icon", g, iconSprite, {0, 0}, {56, 56});
    SB::Place(icon->gameObject(), {-295, 0});
    Text* title = SB::Label("titleName", g, "", 24, {0, 0}, {380, 34}, false, SB::kInk);
    title->alignment = TextAnchor::MiddleLeft;
    SB::Place(title->gameObject(), {-65, 17});
    row->titleName = title;
    row->progressImg = SB::TrackBar("progress", g, "fill", {380, 24}, Color::Hex(0xDCE3EE), "UI/Solid/#2ECC71");
    // TrackBar returns the fill, so the track is reached as its parent. The progress text hangs on
    // the track too, which keeps it independent of the fill.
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
    // Created in this order, the coloured face lies over the grey button and the label over both.
    Image* receiveBg = SB::Picture("Receive", receive->gameObject(), "UI/Button/Confirm", {0, 0}, {110, 56});
    receiveBg->type = Image::Type::Sliced;
    Text* receiveLabel = SB::Label("common_04", receive->gameObject(), "", 22, {0, 0}, {106, 52}, true, Color::white());
    row->receiveBtn = receive;
    row->receiveBtnBg = receiveBg;
    row->allIcon = {"UI/Button/Grey", "UI/Button/Confirm", "UI/Button/Done"};
    // Added after the button so that it covers the whole row; in a task row, a click on it brings
    // up a toast. The text that follows is drawn above the cover.
    row->shadowObj = LobbyViewParts::Cover(g, "shadowObj", "UI/Panel/TaskDone", Color(0.85f, 0.88f, 0.93f, 0.55f), {680, 80});
    Text* over = SB::Label("overTxt", g, "", 26, {0, 0}, {140, 50}, false, Color::Hex(0x1E9E57));
    SB::Place(over->gameObject(), {250, 0});
    row->overTxt = over;
    auto* names = g->AddComponent<NamedTexts>();
    // Only the claim label has a text key for a name; the other texts are written by the row
    // itself.
    names->texts = {receiveLabel};
    row->flyCoinAni = g->AddComponent<FlyCoinAni>();
    return g;
}

// The component is created before RowFrame runs and is passed as its TaskRow base, so both kinds
// of row share one layout and differ in class and icon.
void BuildTaskRow(GameObject& root) { RowFrame(root, root.AddComponent<TaskPrefab>(), "UI/Icon/Task"); }
void BuildAchieveRow(GameObject& root) { RowFrame(root, root.AddComponent<AchievePrefab>(), "UI/Icon/Crown"); }

GameObject* Grid(GameObject* parent, const std::string& name, float y, float height) {
    GameObject* g = UI::CreateUIObject(name, parent);
    // The height has to fit the rows plus gaps of 4: five tasks need 5 * 80 + 4 * 4 = 416 of 420,
    // six achievements 6 * 80 + 5 * 4 = 500 of 504. Another table row needs a taller grid and
    // card.
    engine::RT(g)->SetSizeDelta({680, height});
    SB::Place(g, {0, y});
    auto* layout = g->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 4;
    layout->childAlignment = TextAnchor::UpperCenter;
    return g;
}

void CoinOf(GameObject& g, const char* sprite) {
    g.AddComponent<RectTransform>()->SetSizeDelta({44, 44});
    auto* img = g.AddComponent<Image>();
    img->sprite = sprite;
    // Coins in flight must not catch clicks meant for the buttons beneath them.
    img->raycastTarget = false;
}
void Coin(GameObject& g) { CoinOf(g, "UI/Icon/Coin"); }
void Diamond(GameObject& g) { CoinOf(g, "UI/Icon/Diamond"); }

}  // namespace

void TaskPanelNewView::Build(GameObject& rootRef) {
    GameObject* root = &rootRef;
    root->AddComponent<RectTransform>()->Stretch();
    Image* bg = UI::CreateImage("BG", root, "UI/Solid/#8FD3FF", {0, 0});
    SB::Stretch(bg->gameObject());
    // Takes the clicks that miss the controls, so they do not reach what lies behind the panel.
    bg->raycastTarget = true;
    auto* panel = root->AddComponent<TaskPanelNew>();
    // Both lists between the top bar and the bottom tabs.
    Image* view = UI::CreateImage("Viewport", bg->gameObject(), "", {0, 0});
    // Fully transparent, but still the surface that lets the button on it be clicked; with no
    // transition it never tints.
    view->color = Color(1, 1, 1, 0);
    engine::RT(view->gameObject())->SetAnchors({0, 0}, {1, 1});
    engine::RT(view->gameObject())->SetOffsetMin({0, 137});
    engine::RT(view->gameObject())->SetOffsetMax({0, -SB::kMenuTopBar});  // under the lobby's top bar
    auto* viewport = view->gameObject()->AddComponent<Button>();
    viewport->transition = Selectable::Transition::None;
    panel->viewportBtn = viewport;
    // Pins a card to the middle of the top edge, so y is the distance down as a negative number.
    // The task card covers 4 to 494 and the achievement card starts at 506, which leaves a gap of
    // 12.
    auto top = [](GameObject* g, float y) {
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
    top(achieveCard, -506);
    panel->achieveTitleTxt = achieveTitle;
    panel->achieveContentGrid = Grid(achieveCard, "achieveContentGrid", -32, 504);

    // The walkthrough's two steps on this screen: claim the first task, then back to the hall.
    const std::string firstRow = "Dialog/DialogRoot/NormalUI/TaskPanelNew/BG/Viewport/TaskCard/taskContentGrid/task_1/receiveBtn";
    // The path must follow the live names: the card and grid from above, "task_1" from MakeRows
    // and "receiveBtn" from RowFrame. Renaming one of them means changing the path as well.
    GameObject* taskGuide = XinShouYinDaoOverlay::Build(root, "YinDaoTask", "yinDao_taskBtn", "UI/Button/Confirm", {285, 390},
                                                        {110, 56}, {0, 250}, "TaskPanelNew", firstRow);
    GameObject* backGuide = XinShouYinDaoOverlay::Build(root, "YinDaoBack", "yinDao_backBtn", "UI/Button/Blue", {0, -420},
                                                        {320, 104}, {0, -240}, "TaskPanelNew", "");
    // The hint and label entries are text keys that become object names; the button entry must
    // equal the name given to the overlay's Build, as it is looked up by it.
    const struct { GameObject* guide; const char* button; const char* hint; const char* label; } guides[] = {
        {taskGuide, "yinDao_taskBtn", "task_02", "common_04"},
        {backGuide, "yinDao_backBtn", "common_02", "common_02"}};
    for (const auto& g : guides) {
        auto* names = g.guide->AddComponent<NamedTexts>();
        names->texts.push_back(SB::Label(g.hint, g.guide->FindChild("HintCard"), "", 32, {0, 0}, {580, 130}, false, SB::kInk));
        names->texts.push_back(SB::Label(g.label, g.guide->FindChild(g.button), "", 28, {0, 0}, {300, 90}, true, Color::white()));
    }
    // Each button is a direct child of its guide, which is why the panel can show or hide a guide
    // through the button's parent.
    panel->yinDao_taskBtn = taskGuide->FindChild("yinDao_taskBtn")->GetComponent<Button>();
    panel->yinDao_backBtn = backGuide->FindChild("yinDao_backBtn")->GetComponent<Button>();

    // The claims' coins fly from the claim button to the top bar's gold and diamond icons.
    panel->goldFromPoint = UI::CreateUIObject("goldFromPoint", root);
    panel->goldTargetPoint = UI::CreateUIObject("goldTargetPoint", root);
    SB::Place(panel->goldTargetPoint.get(), {-78, 605});
    panel->dialmondTargetPoint = UI::CreateUIObject("dialmondTargetPoint", root);
    SB::Place(panel->dialmondTargetPoint.get(), {162, 605});
}

// Has to run before the panel is first shown, since MakeRows tries to load the row templates only
// once. The keys are the panel's own constants, so both sides stay in step.
void TaskPanelNewView::RegisterParts(Resources& resources) {
    resources.RegisterTemplate(TaskPanelNew::kTaskRowPath, BuildTaskRow);
    resources.RegisterTemplate(TaskPanelNew::kAchieveRowPath, BuildAchieveRow);
    resources.RegisterTemplate(TaskPanelNew::kGoldPath, Coin);
    resources.RegisterTemplate(TaskPanelNew::kDiamondPath, Diamond);
}
