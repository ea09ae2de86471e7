/*
 * Runs the prompt from its opening animation to the moment the box is spent. OnEnable hides the
 * lobby car and the buttons, and PresentBox brings the buttons back once the box has grown to full
 * size. A tap on the ad button leads through OnAdvertise to two hub events: HallAdCallBack marks
 * the reward as coming, and AsynHallAdCallBack spends the box and opens the draw. OnDisable
 * restores the lobby. AccountData carries the state between these steps, above all otherBoxGet,
 * which names a box won in a match, and receiveCallBackIs_HallPanel, which keeps that name alive
 * after closing.
 */
#include "garage/BoxTipPanel.h"

#include <algorithm>
#include <cstdio>

#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/LimitedTimeBoxData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"
#include "framework/tips/TipsMgr.h"
#include "framework/panels/UIMgr.h"
#include "base/Utils.h"

using engine::GameObject;
using engine::Vector3;

namespace {
using FrameWork::Hub;
void Click() { SoundMgr::Instance()->PlaySoundEffect("click"); }
constexpr const char* kName = "BoxTipPanel";
}  // namespace

void BoxTipPanel::Start() {
    if (closeTxt) closeTxt->onClick.AddListener(this, [this] { Hide(); });
    if (bgBtn) bgBtn->onClick.AddListener(this, [this] { Hide(); });
    if (advertiseBtn) advertiseBtn->onClick.AddListener(this, [this] { OnAdvertise(); });
}

void BoxTipPanel::Hide() {
    UIMgr::Instance()->CloseUI(kName);
    Click();
}

void BoxTipPanel::OnEnable() {
    AccountData::boxCurrentState = BoxCurrentState::NotCanGetBox;
    Hub()->settingMenuState.Invoke(false, false);
    GameObject* adParent = advertiseBtn ? advertiseBtn->gameObject()->parent() : nullptr;
    if (adParent) adParent->SetActive(false);
    if (closeTxt) closeTxt->gameObject()->SetActive(false);
    // The hidden car is kept in carMode so that OnDisable can show the same object again, even if
    // the selected index has changed meanwhile.
    carMode = GameObject::Find("HallCar_" + std::to_string(AccountData::playerCurCarIndex));
    if (carMode) carMode->SetActive(false);
    // Object names double as text keys here: the label is the child called parent name + "Txt",
    // and the parent's name looks up its wording. Renaming the object in the template therefore
    // loses the text.
    if (adParent)
        if (GameObject* label = adParent->FindChild(adParent->name() + "Txt"))
            if (auto* t = label->GetComponent<engine::Text>()) t->SetText(AccountData::FromLanguageSettingTxt(adParent->name()));
    if (closeTxt)
        if (GameObject* label = closeTxt->gameObject()->FindChild("Text"))
            if (auto* t = label->GetComponent<engine::Text>()) t->SetText(AccountData::FromLanguageSettingTxt(closeTxt->gameObject()->name()));
    if (notCanGetBox) notCanGetBox->SetActive(true);
    PresentBox();
    auto* hub = Hub();
    // Each handler is added just while its delegate is empty, since OnEnable runs at every
    // opening. A second AsynHallAdCallBack for one ad could spend another slot.
    if (!hub->updateXianShiBaoXiangTipTxt)
        hub->updateXianShiBaoXiangTipTxt.Add(this, [this](int m, int s) { UpdateXianShiBaoXiangTipTxt(m, s); });
    if (!hub->hallAD) hub->hallAD.Add(this, [this] { HallAdCallBack(); });
    if (!hub->hallADCallBack) hub->hallADCallBack.Add(this, [this] { AsynHallAdCallBack(); });
    if (xianShiBaoXiangTipTxt) xianShiBaoXiangTipTxt->gameObject()->SetActive(AccountData::curOpenBoxType == 3);
    // Taps on the background are blocked until the animation chain in PresentBox ends and enables
    // them again.
    if (bgBtn) bgBtn->SetInteractable(false);
}

// Grows the glow and the box from nothing in 0.7 s, then the ad button in 0.3 s, and finally shows
// the close button. Each stage starts in the completion callback of the one before, so a killed
// tween can hold back the rest.
void BoxTipPanel::PresentBox() {
    if (lightBg) {
        lightBg->SetActive(true);
        lightBg->transform()->SetLocalScale(Vector3::zero());
        engine::Tweens::DOScale(lightBg->transform(), 1.0f, 0.7f);
    }
    if (!boxIcon) return;
    boxIcon->gameObject()->SetActive(true);
    int kind = AccountData::curOpenBoxType;
    // A kind outside the picture list, such as -1, leaves the current sprite in place. A won box,
    // checked next, takes precedence over this one.
    if (kind >= 0 && kind < int(allBoxIcons.size())) boxIcon->sprite = allBoxIcons[size_t(kind)];
    if (AccountData::otherBoxGet != OtherBoxGet::None) {
        int won = int(AccountData::otherBoxGet) - 1;
        if (won >= 0 && won < int(allBoxIcons.size())) boxIcon->sprite = allBoxIcons[size_t(won)];
    }
    engine::Transform* t = boxIcon->transform();
    // Stops a scale tween left from an earlier opening, which would otherwise work on the same
    // transform as the new one.
    engine::Tween::Kill(t);
    t->SetLocalScale(Vector3::zero());
    // The callbacks run later, when the panel may be gone, so they hold a Ref and test it before
    // use.
    engine::Ref<BoxTipPanel> self(this);
    engine::Tweens::DOScale(t, 1.0f, 0.7f)->OnComplete([self] {
        if (!self || !self->advertiseBtn) return;
        GameObject* parent = self->advertiseBtn->gameObject()->parent();
        parent->SetActive(true);
        parent->transform()->SetLocalScale(Vector3::zero());
        engine::Tweens::DOScale(parent->transform(), 1.0f, 0.3f)->OnComplete([self, parent] {
            if (!self) return;
            // The ad button bobs to invite a tap.
            auto* rt = static_cast<engine::RectTransform*>(self->advertiseBtn->transform());
            float y = rt->anchoredPosition().y;
            // Moves the button between y and y + 8, 0.3 s each way, without end. SetTarget ties
            // the tween to the button's transform, which is how OnDisable finds and kills it.
            engine::Tween::To([rt] { return rt->anchoredPosition(); }, [rt](engine::Vector2 v) { rt->SetAnchoredPosition(v); },
                              engine::Vector2(rt->anchoredPosition().x, y + 8), 0.3f)
                ->SetLoops(-1, engine::LoopType::Yoyo)
                ->SetTarget(rt);
            if (self->closeTxt) self->closeTxt->gameObject()->SetActive(true);
            if (self->bgBtn) self->bgBtn->SetInteractable(true);
            (void)parent;
        });
    });
}

// Three outcomes: with no ad playable it shows a tip and the prompt stays open; with ads switched
// off it grants the reward at once; otherwise it asks the ad service, whose callback closes the
// prompt.
void BoxTipPanel::OnAdvertise() {
    if (!AccountData::IsCanPlayAD()) {
        FrameWork::TipsMgr::Instance()->OpenTips(AccountData::FromLanguageSettingTxt("tooltip_05"), 0);
        Click();
        return;
    }
    // The box stays where it is until the reward arrives.
    if (AccountData::closeADIs) {
        // Must be set before CloseUI, because OnDisable clears otherBoxGet when this flag is
        // false, and the draw would then lose the won box.
        AccountData::receiveCallBackIs_HallPanel = true;
        UIMgr::Instance()->CloseUI(kName);
    } else {
        FrameWork::Utils::GASendEvent("GetAwardWithAD");
        auto* hub = Hub();
        if (hub->playNewRewardAD)
            hub->playNewRewardAD.Invoke(AccountData::curPlayAD_ID, [] { UIMgr::Instance()->CloseUI(kName); });
        else
            engine::Log::Warn("BoxTipPanel: no rewarded-ad service");
    }
    Click();
}

void BoxTipPanel::HallAdCallBack() { AccountData::receiveCallBackIs_HallPanel = true; }

void BoxTipPanel::AsynHallAdCallBack() {
    // Exactly one source is spent: the limited-time box for kind 3, nothing in the slots for a box
    // won in a match, and otherwise a lobby slot.
    engine::Log::Debug("大厅页面看完广告回调");
    // Used up in the frame its draw opens: both are saved together or not at all.
    if (AccountData::curOpenBoxType == 3) {
        LimitedTimeBoxData::Instance()->LimitedTimeBox_open();
    } else if (AccountData::otherBoxGet == OtherBoxGet::None) {
        std::string state = engine::PlayerPrefs::GetString(DataSaveKeyValues::boxState, AccountData::hallBoxState);
        // The slot the prompt was opened for, counting or turned ready while the ad played:
        // either way its box is the one this draw opens.
        size_t pos = size_t(std::max(AccountData::curGetBoxPos, 0)) * 2;
        if (pos >= state.size() || (state[pos] != '2' && state[pos] != '3')) pos = state.find('2');
        if (pos != std::string::npos) {
            state[pos] = '0';
            AccountData::hallBoxState = state;
            engine::PlayerPrefs::SetString(DataSaveKeyValues::boxState, state);
        }
        Hub()->updateHallBoxState.Invoke();
    }
    AccountData::ChangeTask(4, false);
    AccountData::ChangeAchieve(4, false);
    if (notCanGetBox) notCanGetBox->SetActive(false);
    AccountData::boxOpenPos = 0;
    // otherBoxGet is still set here for a won box, and BoxDraw::Open reads it to choose the kind.
    UIMgr::Instance()->OpenUI("BoxChouJiang", false, AccountData::otherBoxGet != OtherBoxGet::None);
}

void BoxTipPanel::UpdateXianShiBaoXiangTipTxt(int minute, int seconds) {
    if (!xianShiBaoXiangTipTxt) return;
    char buf[16];
    // Both numbers are padded to two digits: 4 and 7 give "04:07", followed by the translated
    // text.
    std::snprintf(buf, sizeof buf, "%02d:%02d", minute, seconds);
    xianShiBaoXiangTipTxt->SetText(buf + AccountData::FromLanguageSettingTxt("main_10"));
}

void BoxTipPanel::OnDisable() {
    if (lightBg) lightBg->SetActive(false);
    if (boxIcon) boxIcon->gameObject()->SetActive(false);
    if (advertiseBtn) {
        // The bobbing tween loops forever, so it has to be stopped by hand when the prompt closes.
        engine::Tween::Kill(advertiseBtn->transform());
        if (GameObject* p = advertiseBtn->gameObject()->parent()) p->SetActive(false);
    }
    if (closeTxt) closeTxt->gameObject()->SetActive(false);
    AccountData::boxCurrentState = BoxCurrentState::None;
    if (notCanGetBox) notCanGetBox->SetActive(false);
    if (canGetBox) canGetBox->SetActive(false);
    // Worked out before otherBoxGet may be cleared below; afterwards a won box would look like an
    // ordinary one and the menu would get the wrong state.
    int menu = AccountData::otherBoxGet == OtherBoxGet::None ? 1 : 0;
    Hub()->settingMenuState.Invoke(true, menu != 0);
    if (carMode) carMode->SetActive(true);
    // A won box waiting for its reward stays named for the draw, which clears it.
    if (!AccountData::receiveCallBackIs_HallPanel) AccountData::otherBoxGet = OtherBoxGet::None;
}
