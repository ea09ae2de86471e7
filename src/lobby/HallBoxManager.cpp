/*
 * Runs one hall box slot through its cycle: a tap starts a waiting box, the countdown runs out,
 * the box turns ready, and a collect tap empties the slot and opens "BoxChouJiang". The digit and
 * kind live in stored profile values, while boxCurState mirrors the digit for the view on show.
 * Each view sets parts, sprites, motion and texts together. All slots share one countdown in
 * GameData, so GetUnLockResults must hold before Unlock writes a 2. The screens opened here take
 * their input from AccountData fields, which are set first.
 */
#include "lobby/HallBoxManager.h"

#include <algorithm>

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfilePrefs.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "base/DelegateMgr.h"
#include "framework/panels/DialogHierarchy.h"
#include "framework/sound/SoundMgr.h"
#include "framework/tips/TipsMgr.h"
#include "framework/panels/UIMgr.h"
#include "base/Utils.h"
#include "data/tables/GameTipInfo.h"
#include "platform/ADCallManager.h"

using engine::GameObject;

namespace {
void Show(const engine::Ref<engine::Button>& b, bool on) {
    if (engine::Button* button = b.get()) button->gameObject()->SetActive(on);
}
void OpenIfBuilt(const std::string& name, bool closeOtherIs) {
    if (!FrameWork::HasPanelScreen(name)) {
        engine::Log::Debug("HallBoxManager: ", name, " is not built yet");
        return;
    }
    UIMgr::Instance()->OpenUI(name, false, closeOtherIs);
}
}  // namespace

// Digits stand at the even positions of the string, so slot 2 reads character 4. The test for a
// negative slot must come before the indexing, since such a slot turns into a huge unsigned
// offset.
char HallBoxManager::StoredDigit(int slot) {
    const std::string& s = AccountData::hallBoxState;
    size_t at = size_t(slot) * 2;
    return slot >= 0 && at < s.size() ? s[at] : '0';
}

int HallBoxManager::StoredKind(int slot) {
    return profile::ReadInt(DataSaveKeyValues::hallBoxType + std::to_string(slot), 0, 0, 2);
}

// Looks at the stored digits of the four slots, not at their views, so this slot counts too and a
// view that lags behind the store does no harm.
bool HallBoxManager::GetUnLockResults() {
    for (int i = 0; i < 4; ++i)
        if (StoredDigit(i) == '2') return false;
    return true;
}

// Changes this slot's character and saves the whole string, so the other slots keep their digits:
// slot 1 with index 3 writes '3' at character 2. An index outside 0..3, or a string too short for
// the slot, changes nothing, boxCurState included. Drawing the new view is left to the caller.
void HallBoxManager::SaveBoxState(int index) {
    if (index < 0 || index > 3) return;
    std::string& s = AccountData::hallBoxState;
    size_t at = size_t(boxPosIndex) * 2;
    if (at >= s.size()) return;
    s[at] = char('0' + index);
    engine::PlayerPrefs::SetString(DataSaveKeyValues::boxState, s);
    boxCurState = std::string(1, s[at]);
}

// The countdown is the full time less the time passed, floored at zero: 900 seconds with 125 gone
// leaves 775, so 12 minutes and 55 seconds. A lead of -1 leaves the countdown in memory as it
// stands.
void HallBoxManager::RecomputeCountdown(int kind) {
    int64_t full = AccountData::GetBoxUnLockTime(kind);
    int64_t lead = AccountData::Get_LeadTime();  // never negative: a clock set back shows the full time
    if (lead == -1) return;
    // Time away counts: a box whose time ran out while the hall was gone is due now, whatever
    // countdown was left in memory.
    int64_t left = std::max<int64_t>(full - lead, 0);
    GameData::boxTimeM = left / 60;
    GameData::boxTimeS = left % 60;
}

void HallBoxManager::Start() {
    // Each tap on a slot answers with the click, whatever the slot then does.
    if (clickTip) clickTip->onClick.AddListener(this, [this] { Unlock(); SoundMgr::Instance()->PlaySoundEffect("click"); });
    if (advertisementTip) advertisementTip->onClick.AddListener(this, [this] { OpenNow(); SoundMgr::Instance()->PlaySoundEffect("click"); });
    if (boxGetBtn) boxGetBtn->onClick.AddListener(this, [this] { Collect(); SoundMgr::Instance()->PlaySoundEffect("click"); });
    // The box itself answers a tap as the pill over it does: a waiting box starts to unlock, a
    // counting one offers to open now (the hall's own handler speaks for an empty slot).
    GameObject* slot = boxParent ? boxParent.get() : gameObject();
    if (auto* body = slot->GetComponent<engine::Button>())
        body->onClick.AddListener(this, [this] {
            if (boxCurState == "1") Unlock();
            else if (boxCurState == "2") OpenNow();
            else return;
            SoundMgr::Instance()->PlaySoundEffect("click");
        });
}

void HallBoxManager::Update() {
    // Only a slot the store still shows counting may turn ready: the open-now prompt empties it
    // behind this behaviour's back.
    if (boxCurState == "2" && GameData::boxTimeM == 0 && GameData::boxTimeS == 0) {
        // The store has moved on, so its digit is taken over without drawing. As that digit is not
        // '2', this branch does not run again on the next frame.
        if (StoredDigit(boxPosIndex) != '2') {
            boxCurState = std::string(1, StoredDigit(boxPosIndex));
            return;
        }
        ShowReady();
        SaveBoxState(3);
    }
}

// The common switchboard of the four views. The child called "boxEmpty" holds the box pieces and
// shows when the position label does not. getOn drives both "boxLightBg" and the collect button.
void HallBoxManager::Parts(bool label, bool clickTipOn, bool adOn, bool icon, bool timer, bool getOn) {
    GameObject* slot = boxParent ? boxParent.get() : gameObject();
    slot->SetActive(true);
    if (GameObject* empty = slot->FindChild("boxEmpty")) {
        empty->SetActive(!label);
        if (GameObject* g = empty->FindChild("boxIcon")) g->SetActive(icon);
        if (GameObject* g = empty->FindChild("BoxTimer")) g->SetActive(timer);
        if (GameObject* g = empty->FindChild("boxLightBg")) g->SetActive(getOn);
    }
    if (boxPosTxt) boxPosTxt->gameObject()->SetActive(label);
    Show(clickTip, clickTipOn);
    Show(advertisementTip, adOn);
    Show(boxGetBtn, getOn);
}

// An index past the end of a sprite list leaves the picture as it was, so empty lists are allowed.
// The box picture follows the stored kind, not the arguments.
void HallBoxManager::SetBg(size_t bg, size_t frame) {
    if (boxBg && bg < allBoxBgs.size()) boxBg->sprite = allBoxBgs[bg];
    if (boxTimerBgKuang && frame < boxTimerBg.size()) boxTimerBgKuang->sprite = boxTimerBg[frame];
    size_t kind = size_t(StoredKind(boxPosIndex));
    if (boxImage && kind < allBoxSprites.size()) boxImage->sprite = allBoxSprites[kind];
}

void HallBoxManager::SetMotion(Motion motion) {
    auto* icon = boxImage ? dynamic_cast<engine::RectTransform*>(boxImage->transform()) : nullptr;
    if (!icon) return;
    // The first call comes before a motion made here has moved the icon, so this position is its
    // true rest. Read later, it could be a point in mid-motion.
    if (!iconRestKnown_) {
        iconRest_ = icon->anchoredPosition3D();
        iconRestKnown_ = true;
    }
    // Pause first, then reset: a tween still running would carry the icon off its rest again.
    tweenerBoxShake.Pause();
    tweenerBoxScale.Pause();
    tweenerBoxMoveY.Pause();
    icon->SetLocalScale(scaleInit);
    icon->SetAnchoredPosition3D(iconRest_);
    // Each motion is made once and kept; a view that shows it again plays it from the rest.
    auto get = [icon] { return icon->anchoredPosition3D(); };
    auto set = [icon](engine::Vector3 p) { icon->SetAnchoredPosition3D(p); };
    // Endless loops without auto-kill keep the handle usable, so a later show restarts the same
    // tween instead of adding a second one on the icon.
    auto keep = [](engine::TweenHandle& h, engine::LoopType loop, auto make) {
        if (h) h.Restart();
        else h = make()->SetLoops(-1, loop)->SetAutoKill(false);
    };
    switch (motion) {
        case Motion::Still: break;
        case Motion::Pulse:
            keep(tweenerBoxScale, engine::LoopType::Yoyo,
                 [&] { return engine::Tweens::DOScale(icon, scaleInit * 0.8f, 1.0f)->SetEase(engine::Ease::Linear); });
            break;
        case Motion::Bob:
            keep(tweenerBoxMoveY, engine::LoopType::Yoyo,
                 [&] { return engine::Tween::ToAxis(get, set, iconRest_.y + 3, 0.3f, 1)->SetTarget(icon); });
            break;
        case Motion::Shake:
            keep(tweenerBoxShake, engine::LoopType::Restart,
                 [&] { return engine::Tween::Shake(get, set, 1.0f, {5, 5, 0}, 10, 90, true)->SetTarget(icon); });
            break;
    }
}

void HallBoxManager::ShowEmpty() {
    Parts(true, false, false, false, false, false);
    SetMotion(Motion::Still);
    if (boxPosTxt) boxPosTxt->SetText(AccountData::FromLanguageSettingTxt("box_05"));
    SetBg(0, 0);
    boxCurState = "0";
}

void HallBoxManager::ShowWaiting() {
    Parts(false, true, false, true, true, false);
    SetBg(0, 0);
    SetMotion(Motion::Pulse);
    // Seconds are added only when some remain: 5400 shows 90 with the "box_06" text, and 5430 adds
    // 30 with "box_15".
    int full = AccountData::GetBoxUnLockTime(StoredKind(boxPosIndex));
    std::string text = std::to_string(full / 60) + AccountData::FromLanguageSettingTxt("box_06");
    if (full % 60) text += std::to_string(full % 60) + AccountData::FromLanguageSettingTxt("box_15");
    if (boxTimerTxt) boxTimerTxt->SetText(text);
    if (clickTip)
        if (GameObject* t = clickTip->gameObject()->FindChild("box_07"))
            if (auto* label = t->GetComponent<engine::Text>()) label->SetText(AccountData::FromLanguageSettingTxt("box_07"));
    boxCurState = "1";
}

void HallBoxManager::ShowCounting() {
    // Refreshed before the timer text goes to the hub below, so a slot drawn after a break does
    // not start from an old countdown.
    RecomputeCountdown(StoredKind(boxPosIndex));
    Parts(false, false, true, true, true, false);
    SetBg(1, 0);
    SetMotion(Motion::Bob);
    if (advertisementTip)
        if (GameObject* t = advertisementTip->gameObject()->FindChild("main_03"))
            if (auto* label = t->GetComponent<engine::Text>()) label->SetText(AccountData::FromLanguageSettingTxt("main_03"));
    auto* hub = FrameWork::DelegateMgr::Instance();
    if (hub->settingBoxTimerShowTxt && boxTimerTxt) hub->settingBoxTimerShowTxt.Invoke(boxTimerTxt.get());
    boxCurState = "2";
}

void HallBoxManager::ShowReady() {
    Parts(false, false, false, true, true, true);
    SetBg(2, 1);
    SetMotion(Motion::Shake);
    if (boxTimerTxt) boxTimerTxt->SetText(AccountData::FromLanguageSettingTxt("main_16"));
    boxCurState = "3";
}

void HallBoxManager::Draw(char digit) {
    switch (digit) {
        case '0': ShowEmpty(); break;
        case '1': ShowWaiting(); break;
        case '2': ShowCounting(); break;
        case '3': ShowReady(); break;
        default: break;
    }
}

// A counting slot, even this one, brings up the tip before the slot's own digit is looked at.
void HallBoxManager::Unlock() {
    if (!GetUnLockResults()) {
        FrameWork::TipsMgr::Instance()->OpenTips(GameTipInfo::InLanguage(AccountData::language, GameTipInfo::hall_tipMsg0_1, GameTipInfo::hall_tipMsgE0_1), 0);
        return;
    }
    if (StoredDigit(boxPosIndex) != '1') return;
    SaveBoxState(2);
    // These values stand when RecomputeCountdown meets a lead of -1; a leftover 0:00 would turn
    // the box ready on the next Update. The start time must be stored before ShowCounting, which
    // works out the countdown from it.
    GameData::boxTimeM = AccountData::GetBoxUnLockTime(StoredKind(boxPosIndex)) / 60;
    GameData::boxTimeS = 0;
    engine::PlayerPrefs::SetString(DataSaveKeyValues::unLockBoxTime, AccountData::GetCurrentTime());
    ShowCounting();
}

// Leaves the slot's digit as it is and hands the prompt its slot, kind and ad id through
// AccountData, which must be filled before the panel opens.
void HallBoxManager::OpenNow() {
    AccountData::curPlayAD_ID = ADCallManager::GetAdIDManager(ADPosType::AD_HallPanel_OpenBox, PlatformType::None);
    AccountData::boxCurrentState = BoxCurrentState::NotCanGetBox;
    AccountData::boxOpenPos = 0;
    AccountData::curGetBoxPos = boxPosIndex;
    AccountData::curOpenBoxType = StoredKind(boxPosIndex);
    OpenIfBuilt("BoxTipPanel", false);
}

// The digit is cleared before the screen opens, so a second tap fails the test for '3' and cannot
// collect the same box twice.
void HallBoxManager::Collect() {
    if (StoredDigit(boxPosIndex) != '3') return;
    int kind = StoredKind(boxPosIndex);
    SaveBoxState(0);
    ShowEmpty();
    FrameWork::Utils::GASendEvent("GetAwardWithoutAD");
    AccountData::boxOpenPos = 0;
    AccountData::curOpenBoxType = kind;
    OpenIfBuilt("BoxChouJiang", AccountData::otherBoxGet != OtherBoxGet::None);
}
