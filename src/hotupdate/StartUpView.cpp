/*
 * Builds the start-up screen at run time and returns its StartUpPanel behaviour. Helpers make
 * stretched rects, labels, modal boxes and their buttons; Build places these, adds the behaviours
 * for the prompt and the notice, and hands the parts to StartUpPanel through its fields. The root
 * stays inactive meanwhile, because the behaviours use those fields in Awake. The language of the
 * texts is chosen once, at build time.
 */
#include "hotupdate/StartUpView.h"

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "hotupdate/StartUpFailPanel.h"
#include "hotupdate/StartUpPanel.h"
#include "hotupdate/StartUpTipPanel.h"
#include "tutorial/MyGuidenceScenceStaticData.h"

namespace FrameWork {

using namespace engine;

namespace {


// Fills the parent: with anchors in opposite corners and zero offsets, the rect follows the
// parent's size.
void Stretch(GameObject* g) {
    RT(g)->SetAnchors({0, 0}, {1, 1});
    RT(g)->SetOffsetMin({0, 0});
    RT(g)->SetOffsetMax({0, 0});
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, int size, Vector2 box, Color color,
            bool outline) {
    Text* t = UI::CreateText(name, parent, text, size, box);
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    // Text is only shown here, so taps go to whatever lies under it.
    t->raycastTarget = false;
    if (outline) {
        auto* o = t->gameObject()->AddComponent<Outline>();
        o->effectColor = Color::Hex(0x0B3C8C, 0.85f);
        o->effectDistance = {2, -2};
    }
    return t;
}

// A modal box: a shade over the screen and a white panel with a blue header.
GameObject* Modal(const std::string& name, GameObject* parent, const std::string& title, Vector2 size) {
    GameObject* root = UI::CreateUIObject(name, parent);
    Stretch(root);
    Image* shade = UI::CreateImage("Shade", root, "UI/Solid/#06101F");
    shade->color = Color(1, 1, 1, 0.55f);
    shade->raycastTarget = true;  // the screen behind takes no taps
    Stretch(shade->gameObject());
    // Build finds this child by the name "Box" to put its own contents in, so both places must use
    // the same name.
    Image* box = UI::CreateImage("Box", root, "UI/Panel/Main", size);
    Image* header = UI::CreateImage("Header", box->gameObject(), "UI/Header/Blue", {size.x, 96});
    RT(header)->SetAnchors({0.5f, 1}, {0.5f, 1});
    // Measured from the box's top edge: 48 down is half the header's height of 96, so with a
    // centred pivot their upper edges meet.
    RT(header)->SetAnchoredPosition({0, -48});
    Label("Title", header->gameObject(), title, 44, {size.x - 40, 80}, Color::white(), false);
    return root;
}

Button* BoxButton(const std::string& name, GameObject* box, const std::string& label, const std::string& sprite, float x) {
    Button* b = UI::CreateButton(name, box, label, sprite, {240, 92});
    RT(b)->SetAnchors({0.5f, 0}, {0.5f, 0});
    // x counts from the middle of the box's bottom edge. Build passes 130 and -130, which for
    // buttons 240 wide leaves a gap of 20 between the pair.
    RT(b)->SetAnchoredPosition({x, 84});
    // The label is looked up as a child named "Text"; if there is none, the font size is left
    // alone.
    if (Text* t = b->gameObject()->FindChild("Text") ? b->gameObject()->FindChild("Text")->GetComponent<Text>() : nullptr)
        t->fontSize = 34;
    return b;
}

}  // namespace

StartUpPanel* StartUpView::Build(GameObject* parent) {
    // 0 selects the Chinese texts, every other value the English ones.
    bool zh = MyGuidenceScenceStaticData::language == 0;
    Canvas* canvas = UI::CreateCanvas("StartUpPanel", 100, parent);
    GameObject* go = canvas->gameObject();
    go->SetActive(false);  // wakes once its fields are set

    Image* sky = UI::CreateImage("Background", go, "UI/Solid/#8FD3FF");
    Stretch(sky->gameObject());
    sky->raycastTarget = true;
    Image* sea = UI::CreateImage("Sea", go, "UI/Solid/#1E6FD9");
    // A strip along the bottom: the anchors span the full width, so a width delta of 0 means as
    // wide as the parent, and the bottom pivot makes the height of 420 reach upwards.
    RT(sea)->SetAnchors({0, 0}, {1, 0});
    RT(sea)->SetPivot({0.5f, 0});
    RT(sea)->SetSizeDelta({0, 420});
    RT(sea)->SetAnchoredPosition({0, 0});

    Text* title = Label("Title", go, "Ring Rumble", 52, {700, 80}, Color::white(), true);
    RT(title)->SetAnchoredPosition({0, 430});

    Text* desc = Label("Desc", go, "", 28, {640, 300}, Color::white(), true);
    RT(desc)->SetAnchoredPosition({0, 160});

    GameObject* info = UI::CreateUIObject("UpdateInfo", go);
    RT(info)->SetSizeDelta({640, 160});
    RT(info)->SetAnchoredPosition({0, -420});
    // At 608 by 30 the track leaves a rim of 4 on each side of the 600 by 22 fill.
    Image* track = UI::CreateImage("BarBg", info, "UI/Solid/#06101F", {608, 30});
    RT(track)->SetAnchoredPosition({0, -20});
    Image* fill = UI::CreateImage("Bar", track->gameObject(), "UI/Solid/#FFB300", {600, 22});
    // The filled type lets SetFillAmount show part of the bar: a progress of 0.25 shows 150 of its
    // 600 units.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->SetFillAmount(0);
    fill->raycastTarget = false;
    Text* progress = Label("ProgressText", info, "", 30, {640, 50}, Color::white(), true);
    RT(progress)->SetAnchoredPosition({0, 30});

    GameObject* tip = Modal("UpdateTip", go, zh ? "发现新版本" : "Update available", {600, 440});
    GameObject* tipBox = tip->FindChild("Box");
    Text* body = Label("Body", tipBox, zh ? "有新的游戏文件可以下载，是否现在更新？" : "New game files are ready. Download them now?",
                       30, {520, 150}, Color::Hex(0x2B3440), false);
    RT(body)->SetAnchoredPosition({0, 20});
    // Under the inactive root the component's Awake has not run yet, so the buttons can still be
    // assigned after it is added.
    auto* tipPanel = tip->AddComponent<StartUpTipPanel>();
    tipPanel->confirm = BoxButton("Confirm", tipBox, zh ? "更新" : "Update", "UI/Button/Confirm", 130);
    tipPanel->cancel = BoxButton("Cancel", tipBox, zh ? "取消" : "Not now", "UI/Button/Cancel", -130);

    GameObject* fail = Modal("UpdateFail", go, zh ? "更新失败" : "Update failed", {600, 480});
    GameObject* failBox = fail->FindChild("Box");
    Text* failText = Label("FailText", failBox, "", 28, {540, 200}, Color::Hex(0x2B3440), false);
    RT(failText)->SetAnchoredPosition({0, 20});
    auto* failPanel = fail->AddComponent<StartUpFailPanel>();
    failPanel->retry = BoxButton("Retry", failBox, zh ? "重试" : "Retry", "UI/Button/Confirm", 130);
    failPanel->cancel = BoxButton("Cancel", failBox, zh ? "取消" : "Cancel", "UI/Button/Cancel", -130);

    auto* panel = go->AddComponent<StartUpPanel>();
    // Awake hides the three areas through these fields and skips an unset one, which would then
    // stay visible.
    panel->updateInfo = info;
    panel->updateTip = tip;
    panel->updateFail = fail;
    panel->progressImg = fill;
    panel->updateProgress = progress;
    panel->failText = failText;
    panel->desc = desc;
    // The Awake methods run now, and StartUpPanel begins to listen; a notification sent before
    // this point does not reach the screen.
    go->SetActive(true);
    return panel;
}

}  // namespace FrameWork
