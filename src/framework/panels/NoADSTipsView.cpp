/*
 * Builds the no-ad box once for the run: a canvas that carries the behaviour, with an inactive
 * Root holding shade, card, labels and close button. The title and message labels start empty
 * because the panel's Show fills them at each opening.
 */
#include "framework/panels/NoADSTipsView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/widgets/ButtonAnim.h"
#include "framework/panels/DialogHierarchy.h"
#include "framework/panels/NoADSTipsPanel.h"

using namespace engine;

namespace {

// Labels do not take touches, so a press on the text goes to what lies behind it.
Text* Label(const std::string& name, GameObject* parent, int size, Vector2 box, Color color) {
    Text* t = UI::CreateText(name, parent, "", size, box);
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
    return t;
}
}  // namespace

void NoADSTipsView::BuildPersistent() {
    // The guard works because the panel's Awake sets Ins: while that box lives, a second call
    // builds nothing. The canvas object is made without a parent, so keeping it keeps the whole
    // tree.
    if (!NoADSTipsPanel::Ins) Build(nullptr)->gameObject()->DontDestroyOnLoad();
}

NoADSTipsPanel* NoADSTipsView::Build(GameObject* parent) {
    Canvas* canvas = UI::CreateCanvas("NoADSTipsPanel", kSortingOrder, parent, 0.0f);
    GameObject* go = canvas->gameObject();

    GameObject* box = UI::CreateUIObject("Root", go);
    RT(box)->Stretch();
    // Hidden through Root alone; the canvas object stays active, so the panel's Awake can still
    // run and install the callback.
    box->SetActive(false);

    Image* shade = UI::CreateImage("Shade", box, "UI/Solid/#06101F");
    shade->color = Color(1, 1, 1, 0.55f);
    RT(shade->gameObject())->Stretch();

    Image* bg = UI::CreateImage("Bg", box, FrameWork::DialogLook::kPanelSprite, {600, 400});
    Image* header = UI::CreateImage("Header", bg->gameObject(), FrameWork::DialogLook::kHeaderSprite, {600, 96});
    RT(header->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
    // With the pivot on the top edge no offset of half the height is needed: at 0,0 the header's
    // 96 units hang down from the card's top.
    RT(header->gameObject())->SetPivot({0.5f, 1});
    RT(header->gameObject())->SetAnchoredPosition({0, 0});
    Text* title = Label("Title", header->gameObject(), 44, {520, 80}, Color::white());

    Text* content = Label("Content", bg->gameObject(), 30, {520, 140}, Color::Hex(0x2B3442));
    RT(content->gameObject())->SetAnchoredPosition({0, 10});

    // This caption is fixed; Show refreshes only the title and the message.
    Button* close = UI::CreateButton("CloseBtn", bg->gameObject(), "OK", FrameWork::DialogLook::kConfirmSprite, {260, 88});
    RT(close->gameObject())->SetAnchors({0.5f, 0}, {0.5f, 0});
    RT(close->gameObject())->SetAnchoredPosition({0, 80});
    close->gameObject()->AddComponent<ButtonAnim>();

    // The references are filled in after the component is added, so Awake must not rely on them;
    // Show tests each one before use.
    auto* panel = go->AddComponent<NoADSTipsPanel>();
    panel->root = box;
    panel->titleText = title;
    panel->contentText = content;
    close->onClick.AddListener(panel, [panel] { panel->OnClickCloseBtn(); });
    return panel;
}
