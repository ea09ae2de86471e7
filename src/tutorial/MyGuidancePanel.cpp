/*
 * Builds the tutorial's panel and runs its dialogue as a chain. A line arrives through the hub at
 * UpdateDialogueTipTxt, which decides whether it may take the box; Type writes it out with a
 * tween, and OnTyped raises the next line or a scene event according to the stage in which typing
 * began. A gating line cut off by another waits in cutOff_ until the box is free, because a step
 * of the lesson hangs on its completion. Awake finds the parts by path, so the names given in
 * Build must match.
 */
#include "tutorial/MyGuidancePanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/tween/TextTyping.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "base/DelegateMgr.h"
#include "framework/flow/SceneMgr.h"
#include "framework/panels/UIMgr.h"
#include "battle/hud/JoystickPad.h"
#include "platform/AllSdkManager.h"
#include "tutorial/MyGuidanceJoystick.h"
#include "tutorial/MyGuidanceUpdateTimerImage.h"
#include "tutorial/MyGuidenceScenceStaticData.h"
#include "tutorial/TutorialMarkers.h"

using engine::GameObject;
using engine::Vector2;
using Data = MyGuidenceScenceStaticData;
namespace ui = engine::UI;

namespace {

using FrameWork::Hub;
std::string L(const char* id) { return Data::Line(id); }


// The anchor is the middle of the top edge, so a negative y lies below it.
void TopAnchored(GameObject* g, float y, Vector2 size) {
    RT(g)->SetAnchors({0.5f, 1}, {0.5f, 1});
    RT(g)->SetSizeDelta(size);
    RT(g)->SetAnchoredPosition({0, y});
}

}  // namespace

// Later children draw over earlier ones, so the order of creation is also the layering.
void MyGuidancePanel::Build(GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    RT(&root)->SetAnchors({0, 0}, {1, 1});
    RT(&root)->SetSizeDelta({0, 0});

    // The joystick takes the lower two thirds; the pad shows under the finger.
    BuildJoystickPad(root)->AddComponent<MyGuidanceJoystick>();
    // The star rows and guide arrows over the scene, under the goal line and the dialogue.
    TutorialMarkers::BuildStarIcons(&root);

    // The goal, in the status strip at the top.
    auto* title = ui::CreateImage("Title", &root, "UI/Header/Title", {680, 84});
    // Here and on the parts below, raycasts are off so that touches pass through to the joystick.
    title->raycastTarget = false;
    TopAnchored(title->gameObject(), -96, {680, 84});
    auto* titleText = ui::CreateText("titleTxt", title->gameObject(), "", 30, {640, 76});
    titleText->alignment = engine::TextAnchor::MiddleCenter;
    titleText->color = engine::Color::white();
    titleText->raycastTarget = false;

    // The dialogue box under it: a white card with the coach's badge.
    auto* box = ui::CreateImage("Dialogue", &root, "UI/Panel/Dialogue", {690, 210});
    box->raycastTarget = false;
    TopAnchored(box->gameObject(), -260, {690, 210});
    auto* badge = ui::CreateImage("Coach", box->gameObject(), "UI/Circle/#FFB300", {76, 76});
    badge->raycastTarget = false;
    RT(badge)->SetAnchoredPosition({-290, 50});
    auto* star = ui::CreateImage("Star", badge->gameObject(), "UI/Icon/Star", {48, 48});
    star->raycastTarget = false;
    auto* text = ui::CreateText("dialogueTipTxt", box->gameObject(), "", 28, {560, 190});
    text->alignment = engine::TextAnchor::UpperLeft;
    text->color = engine::Color::Hex(0x23324D);
    text->raycastTarget = false;
    RT(text)->SetAnchoredPosition({45, -4});

    // The first island's countdown, a red badge at the top right while the island is in danger.
    auto* timer = ui::CreateImage("TimerManager", &root, "UI/Circle/#FF5A4E", {120, 120});
    timer->raycastTarget = false;
    RT(timer)->SetAnchors({1, 1}, {1, 1});
    RT(timer)->SetAnchoredPosition({-90, -450});
    auto* num = ui::CreateText("TimerTxt", timer->gameObject(), "", 56, {120, 120});
    num->alignment = engine::TextAnchor::MiddleCenter;
    num->color = engine::Color::white();
    num->raycastTarget = false;
    auto* o = num->gameObject()->AddComponent<engine::Outline>();
    o->effectColor = engine::Color::Hex(0x7A1010, 0.9f);
    o->effectDistance = {2, -2};
    auto* countdown = timer->gameObject()->AddComponent<MyGuidanceUpdateTimerImage>();
    countdown->allTimerSprites = {"5", "4", "3", "2", "1"};
    timer->gameObject()->SetActive(false);

    // Added last, so that the title, dialogue and timer exist when Awake looks for them.
    root.AddComponent<MyGuidancePanel>();
}

void MyGuidancePanel::Awake() {
    if (auto* g = gameObject()->FindChild("Title/titleTxt")) titleTxt = g->GetComponent<engine::Text>();
    if (auto* g = gameObject()->FindChild("Dialogue/dialogueTipTxt")) dialogueTipTxt = g->GetComponent<engine::Text>();
    timerManager = gameObject()->FindChild("TimerManager");
}

void MyGuidancePanel::Start() {
    dialogueTip_0 = {L("guidance_04"), L("guidance_05"), L("guidance_06"), L("guidance_07")};
    // The handlers must be in place before guidance_04 is raised below, or the chain would not
    // begin.
    Hub()->myGuidanceScence_UpdateTitleTxt.Add(this, &MyGuidancePanel::UptateTitleTxt);
    Hub()->myGuidance_UpdateDialogueTipTxt.Add(this, &MyGuidancePanel::UpdateDialogueTipTxt);
    Hub()->myGuidanceSettingTimerState.Add(this, &MyGuidancePanel::SettingTimerState);
    UptateTitleTxt(L("guidance_00"));
    Data::Say("guidance_04", 1);
}

void MyGuidancePanel::UptateTitleTxt(const std::string& txtContent) {
    if (titleTxt) titleTxt->SetText(txtContent);
}

void MyGuidancePanel::SettingTimerState(bool timerState) {
    if (timerManager && timerManager->activeSelf() != timerState) timerManager->SetActive(timerState);
}

bool MyGuidancePanel::IsGating(const std::string& txt) {
    // guidance_06 is left out: in the first stage it sets lastContent, which then turns away lines
    // other than guidance_07.
    for (const char* id : {"guidance_04", "guidance_05", "guidance_07", "guidance_12", "guidance_13", "guidance_15"})
        if (txt == L(id)) return true;
    return false;
}

void MyGuidancePanel::UpdateDialogueTipTxt(const std::string& txtContent, float delayTime) {
    // Lines refused here are dropped, not queued, and the text being typed goes on undisturbed.
    if (lastContent == L("guidance_06") && txtContent != L("guidance_07")) return;
    if (Data::yinDaoIsOver) return;
    if (tipTxtAnim) {
        // If guidance_18 arrives while guidance_12 is being typed, guidance_12 goes into cutOff_.
        // If guidance_13 arrives instead, nothing is kept, since that is where guidance_12 leads
        // anyway.
        tipTxtAnim.Kill();
        tipTxtAnim.reset();
        // A line the lesson waits on comes back once the box is free, so a fall or another
        // line never leaves the player stuck; the same line raised again carries it itself.
        if (!typingLine_.empty() && typingLine_ != txtContent && SuccessorOf(typingLine_) != txtContent &&
            IsGating(typingLine_) && std::find(cutOff_.begin(), cutOff_.end(), typingLine_) == cutOff_.end())
            cutOff_.push_back(typingLine_);
    }
    // Cleared before the exits below, so a refused line leaves the box marked as idle.
    typingLine_.clear();
    if (dialogueTipTxt) dialogueTipTxt->SetText("");
    int stage = Data::curProcessIndex;
    if (stage != 0) {
        Type(txtContent, delayTime, stage);
        return;
    }
    // The first stage's lines follow the language as it is now, like every other comparison.
    dialogueTip_0 = {L("guidance_04"), L("guidance_05"), L("guidance_06"), L("guidance_07")};
    // A line not meant for the first stage has already stopped the one being typed, so a waiting
    // gating line is taken up again at once.
    if (std::find(dialogueTip_0.begin(), dialogueTip_0.end(), txtContent) == dialogueTip_0.end()) {
        ResumeCutOff();
        return;
    }
    // From here until guidance_07 is raised, the check at the top holds other lines back.
    if (txtContent == L("guidance_06")) lastContent = txtContent;
    Type(txtContent, delayTime, stage);
}

std::string MyGuidancePanel::SuccessorOf(const std::string& txt) {
    if (txt == L("guidance_04")) return L("guidance_05");
    if (txt == L("guidance_12")) return L("guidance_13");
    // OnTyped does not raise guidance_14 itself, yet it counts as the follow-up, so it replaces
    // guidance_13 instead of queueing it.
    if (txt == L("guidance_13")) return L("guidance_14");
    return {};
}

std::string MyGuidancePanel::IdOf(const std::string& txt) {
    // The zero is added below ten only: 4 gives guidance_04 and 12 gives guidance_12. If two lines
    // had the same text, the lower number would win.
    for (int i = 0; i <= 20; ++i) {
        std::string id = std::string("guidance_") + (i < 10 ? "0" : "") + std::to_string(i);
        if (txt == L(id.c_str())) return id;
    }
    return {};
}

void MyGuidancePanel::Type(const std::string& txt, float delayTime, int stage) {
    typingLine_ = txt;
    // A line cut off earlier has done its part once it, or the line it leads to, is typed.
    std::erase_if(cutOff_, [&](const std::string& e) { return e == txt || SuccessorOf(e) == txt; });
    // Known by its id from here on, so its completion holds even if the language changes meanwhile.
    std::string id = IdOf(txt);
    // txtShowTime is a rate in visible characters per second: 40 characters at 20 take 2 seconds.
    float duration = float(engine::TextTyping::VisibleLength(txt)) / txtShowTime;
    // The tween's callbacks hold references of their own and test them, as the text or the panel
    // may be gone when they run.
    engine::Ref<engine::Text> box = dialogueTipTxt;
    auto* t = engine::Tween::ToText([box](const std::string& s) { if (box) box->SetText(s); }, txt, duration);
    t->SetEase(engine::Ease::Linear)->SetDelay(delayTime)->SetLink(this);
    engine::Ref<MyGuidancePanel> self(this);
    // The stage is fixed when typing begins, so a line started in stage 0 still finishes along
    // that stage's chain if the index changes meanwhile.
    t->OnComplete([self, id, stage] { if (self) self->OnTyped(id, stage); });
    tipTxtAnim = t;
}

void MyGuidancePanel::OnTyped(const std::string& id, int stage) {
    // Both are cleared before another line is raised: the finished line must not be taken for one
    // cut off, and the test at the end must see whether a new tween has begun.
    typingLine_.clear();
    tipTxtAnim.reset();
    // Text that is no tutorial line has an empty id; it is not recorded and matches no step below.
    if (!id.empty()) {
        typedLines.push_back(id);
        engine::Trace::Emit("tutorial-line", id);
    }
    if (stage != 0) {
        // guidance_14 leads to guidance_19 and then guidance_20, where that chain stops.
        // guidance_15 returns straight after ending the tutorial, so no queued line is typed into
        // the closed panel.
        if (id == "guidance_12") Data::Say("guidance_13", 0);
        else if (id == "guidance_13") { Hub()->myGuidanceFirstShowDaoDanProp.Invoke(); }
        else if (id == "guidance_08") Data::Say("guidance_18", 0);
        else if (id == "guidance_19") Data::Say("guidance_20", 1);
        else if (id == "guidance_14") Data::Say("guidance_19", 0);
        else if (id == "guidance_15") { EndTutorial(); return; }
    } else {
        // The joystick refuses touches until the end of guidance_05 sets yinDaoIsStart.
        if (id == "guidance_04") Data::Say("guidance_05", 0);
        else if (id == "guidance_05") Data::yinDaoIsStart = true;
        else if (id == "guidance_06") {
            // Raised while lastContent is still guidance_06, the state that lets this line alone
            // through. The next assignment then opens the box to other lines; should one cut
            // guidance_07 off, even during its one-second wait, it is queued as a gating line.
            Data::Say("guidance_07", 1);
            lastContent = L("guidance_07");
        } else if (id == "guidance_07") {
            Hub()->myGuidanceRacetrack0MaskAnim.Invoke();
            lastContent = L("guidance_02");
            Hub()->myGuidanceScence_UpdateTitleTxt.Invoke(lastContent);
        }
    }
    // A line raised above has put its own tween in place and goes first; a queued one gets only an
    // idle box.
    if (!tipTxtAnim) ResumeCutOff();
}

void MyGuidancePanel::ResumeCutOff() {
    if (cutOff_.empty()) return;
    std::string txt = cutOff_.front();
    // Taken out before it is raised again. The call below can come back here when the first stage
    // refuses the text, and the shrinking queue makes that end.
    cutOff_.erase(cutOff_.begin());
    engine::Log::Debug("tutorial: the line cut off is typed again: ", txt);
    UpdateDialogueTipTxt(txt, 0);
}

void MyGuidancePanel::EndTutorial() {
    UIMgr::Instance()->CloseUI(gameObject(), false);
    SceneMgr::Instance()->ChangeScene("GameMain", nullptr);
    // The event is skipped when there is no SDK manager; the scene change does not depend on it.
    if (AllSdkManager::Ins) AllSdkManager::Ins->SendEvent2Sdk(AllSdkManager::kEnterMainSceneToken, "enterMainScene");
}
