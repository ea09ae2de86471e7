/*
 * Builds the persistent Dialog tree and registers the templates for panels and toasts.
 * BuildDialogHierarchy registers the templates, then makes two canvases: DialogRoot for panels and
 * hint boxes, and TipDialogRoot, sorted above it, for toasts, the tip frame and the loading
 * overlay. The Build functions that take a root are handed over as template builders, while those
 * that take a parent add their object to the tree at once. BarePanels records which panel names
 * got only an empty root, and HasPanelScreen consults it.
 */
#include "framework/panels/DialogHierarchy.h"

#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/widgets/ButtonAnim.h"
#include "framework/panels/LoadPanelAnim.h"
#include "framework/flow/MainLoop.h"
#include "framework/screen/ScreenFit.h"
#include "framework/tips/TipDialogRoot.h"
#include "framework/tips/Tips.h"
#include "framework/tips/TipsMgr.h"
#include "framework/panels/TipsUI.h"
#include "framework/panels/UIPath.h"
#include "base/Utils.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace FrameWork {

namespace {


// A child that fills its parent.
GameObject* Layer(const std::string& name, GameObject* parent) {
    GameObject* g = engine::UI::CreateUIObject(name, parent);
    RT(g)->Stretch();
    return g;
}

engine::Canvas* DialogCanvas(const std::string& name, GameObject* parent, int sortingOrder) {
    engine::Canvas* c = engine::UI::CreateCanvas(name, sortingOrder, parent, 0.0f);
    c->gameObject()->AddComponent<MatchScreen>();
    return c;
}

engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text, int size, Vector2 box,
                    Color color) {
    engine::Text* t = engine::UI::CreateText(name, parent, text, size, box);
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

const Color kInk = Color::Hex(0x2B3442);
const Color kToastBg{0.08f, 0.12f, 0.22f, 0.88f};

// The toast: a dark rounded pill with one line of text, over the upper middle of the screen.
void BuildToast(GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetSizeDelta({600, 84});
    rt->SetAnchoredPosition({0, 260});
    auto* bg = root.AddComponent<engine::Image>();
    bg->sprite = "UI/Panel/Toast";
    // Sliced drawing keeps the rounded ends undistorted when the pill's width changes.
    bg->type = engine::Image::Type::Sliced;
    bg->color = kToastBg;
    bg->raycastTarget = false;  // a toast never takes a touch
    engine::Text* t = Label("Text", &root, "", 30, {0, 0}, Color::Hex(0xFFE08A));
    // Replaces the zero box given above: the text fills the whole pill.
    RT(t->gameObject())->Stretch();
    root.AddComponent<Tips>()->text = t;
}

// The confirm dialog: a white card over a dimmed screen, the message, a round close button at
// the card's top right and a green sure button.
void BuildConfirmDialog(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    auto* dim = root.AddComponent<engine::Image>();
    dim->color = Color(0, 0, 0, 0.45f);  // also keeps touches from the panels below
    GameObject* card = engine::UI::CreateImage("Bg", &root, DialogLook::kPanelSprite, {620, 420})->gameObject();
    GameObject* header = engine::UI::CreateImage("Header", card, DialogLook::kHeaderSprite, {620, 96})->gameObject();
    // Anchors and pivot all sit at the top centre, so offset 0 lays the 96-high band flush with
    // the card's top edge.
    RT(header)->SetAnchors({0.5f, 1}, {0.5f, 1});
    RT(header)->SetPivot({0.5f, 1});
    RT(header)->SetAnchoredPosition({0, 0});
    engine::Text* content = Label("Content", card, "", 30, {540, 180}, kInk);
    RT(content->gameObject())->SetAnchoredPosition({0, 10});

    engine::Image* closeIcon = engine::UI::CreateImage("Close", card, DialogLook::kCloseSprite, {76, 76});
    // CreateImage makes no button, so the component and its target graphic are added by hand,
    // unlike the sure button below.
    auto* close = closeIcon->gameObject()->AddComponent<engine::Button>();
    close->targetGraphic = closeIcon;
    RT(close->gameObject())->SetAnchors({1, 1}, {1, 1});
    // Measured from the card's top right corner: 20 to the left and 48 down, which is half the
    // header's height of 96.
    RT(close->gameObject())->SetAnchoredPosition({-20, -48});
    close->gameObject()->AddComponent<ButtonAnim>();

    engine::Button* sure = engine::UI::CreateButton("Button", card, "OK", DialogLook::kConfirmSprite, {260, 88});
    RT(sure->gameObject())->SetAnchoredPosition({0, -140});
    sure->gameObject()->AddComponent<ButtonAnim>();

    auto* anim = root.AddComponent<engine::Animator>();
    engine::AddPanelAnimations(anim);
    auto* tips = root.AddComponent<TipsUI>();
    tips->animator = anim;
    tips->closeBtn = close->gameObject();
    tips->sureBtn = sure->gameObject();
    tips->contentText = content;
}

// A panel whose screen is not built yet: only its root, filling the panel layer.
void BuildBarePanel(GameObject& root) { root.AddComponent<RectTransform>()->Stretch(); }

void BuildTipFrame(GameObject* parent) {
    engine::Image* frame = engine::UI::CreateImage("tipKuang", parent, "UI/Panel/tipKuang", {640, 200});
    GameObject* g = frame->gameObject();
    g->SetActive(false);
    RT(g)->SetAnchors({0.5f, 1}, {0.5f, 1});
    RT(g)->SetAnchoredPosition({0, -380});
    // The text box is 50 narrower than the frame, 590 against 640, and long messages wrap inside
    // it.
    Label("Text", g, "", 26, {590, 170}, kInk)->horizontalOverflow = engine::Text::HorizontalWrapMode::Wrap;
}

void BuildLoadingOverlay(GameObject* parent) {
    GameObject* root = engine::UI::CreateUIObject("LoadPanelAnim", parent);
    root->SetActive(false);  // before its behaviour: showing it is what starts the fill
    RT(root)->Stretch();
    auto* bg = root->AddComponent<engine::Image>();
    bg->color = Color::Hex(0x1E6FD9);

    Label("Title", root, "LOADING", 48, {600, 70}, Color::white());
    RT(root->FindChild("Title"))->SetAnchoredPosition({0, 140});

    engine::Image* track = engine::UI::CreateImage("BarBg", root, "UI/Panel/LoadBar", {580, 40});
    track->color = Color::Hex(0x0B3C8C);
    engine::Image* bar = engine::UI::CreateImage("Bar", track->gameObject(), "UI/Button/Gold", {0, 0});
    // Stretched over the track, so the zero size given at creation is not what shows.
    RT(bar->gameObject())->Stretch();
    // The bar keeps its full size and shows a share of its width; LoadPanelAnim receives it as
    // curImage.
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillOrigin = 0;

    engine::Text* percent = Label("Percent", root, "", 34, {300, 50}, Color::white());
    RT(percent->gameObject())->SetAnchoredPosition({0, -60});
    engine::Text* tip = Label("Tip", root, "", 28, {640, 140}, Color::white());
    RT(tip->gameObject())->SetAnchoredPosition({0, -200});

    auto* overlay = root->AddComponent<LoadPanelAnim>();
    overlay->curImage = bar;
    overlay->percentTxt = percent;
    overlay->propTipText = tip;
}

GameObject* SafeLayer(const std::string& name, GameObject* parent) {
    GameObject* g = Layer(name, parent);
    // Sits on the layer and not on the canvas, so the tip frame and the loading overlay, which
    // hang straight from the tip canvas, are outside it.
    g->AddComponent<MatchSaveArea>();
    return g;
}

}  // namespace

// The function-local static is made on first use, so it is ready whatever the order in which other
// statics are set up.
static std::set<std::string>& BarePanels() {
    static std::set<std::string> names;
    return names;
}

void RegisterDialogTemplates(engine::Resources& resources) {
    resources.RegisterTemplate(TipsMgr::tipsPath, BuildToast);
    // The set lasts as long as the process, so names from an earlier registration are dropped
    // before the new one fills it.
    BarePanels().clear();
    for (const auto& [name, path] : UIPath::Path().entries()) {
        // A path skipped here stays out of BarePanels, so HasPanelScreen reports true for its
        // name.
        if (resources.HasTemplate(path)) continue;  // the panel's own screen is registered
        if (name == "TipsUI") {
            resources.RegisterTemplate(path, BuildConfirmDialog);
        } else {
            resources.RegisterTemplate(path, BuildBarePanel);
            BarePanels().insert(name);
        }
    }
}

bool HasPanelScreen(const std::string& uiName) {
    // Both tests are needed: a name unknown to UIPath is not in BarePanels either, and would
    // otherwise count as having a screen.
    return UIPath::Path().Find(uiName) != nullptr && BarePanels().count(uiName) == 0;
}

GameObject* BuildDialogHierarchy() {
    // A second call returns the existing Dialog object, the parent of DialogRoot, and registers
    // nothing again.
    if (GameObject* existing = GameObject::Find("Dialog/DialogRoot")) return existing->parent();
    RegisterDialogTemplates(engine::World::Current().resources());
    // The shared match value follows the screen the interface lays out on.
    Utils::SetScreenSizeSource([](int& w, int& h) {
        w = engine::Screen::width();
        h = engine::Screen::height();
    });

    GameObject* dialog = GameObject::Create("Dialog");
    dialog->AddComponent<KeepAcrossScenes>();
    dialog->DontDestroyOnLoad();  // also across a switch asked for before its first frame
    GameObject::Create("UICamera", dialog);
    // Created only when the world has none, so an event system already present stays the only one.
    if (!engine::World::Current().FindObjectOfType<engine::EventSystem>(true))
        engine::UI::CreateEventSystem()->gameObject()->SetParent(dialog, false);

    GameObject* dialogRoot = DialogCanvas("DialogRoot", dialog, 10)->gameObject();
    SafeLayer("NormalUI", dialogRoot);
    SafeLayer("HintBoxUI", dialogRoot);

    // Order 20 against 10 puts this canvas above the panels.
    GameObject* tipRoot = DialogCanvas("TipDialogRoot", dialog, 20)->gameObject();
    GameObject* toasts = SafeLayer("TipsUI", tipRoot);
    (void)toasts;
    // The frame follows the toast layer and the overlay follows the frame, so the overlay draws
    // over both.
    BuildTipFrame(tipRoot);
    BuildLoadingOverlay(tipRoot);
    tipRoot->AddComponent<TipDialogRoot>();
    return dialog;
}

}  // namespace FrameWork
