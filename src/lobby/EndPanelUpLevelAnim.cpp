/*
 * Runs the level-up popup on two clocks that start together in OnEnable. Update scales, fades and
 * flips the badge by elapsed time, while the repeating FrameStep advances the burst and then
 * reveals the division's name, the last text and the close button. Closing deactivates the object,
 * and OnDisable stops the timers and opens a pending box prompt. AccountData::lastLevel must hold
 * the old level before the popup is shown.
 */
#include "lobby/EndPanelUpLevelAnim.h"

#include <algorithm>

#include "data/profile/AccountData.h"
#include "data/profile/ProfilePrefs.h"
#include "data/tables/Table_level.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "framework/panels/DialogHierarchy.h"
#include "framework/panels/UIMgr.h"
#include "framework/sound/SoundMgr.h"
#include "garage/CarStore.h"

using engine::GameObject;

namespace {
const Table_level::Data* Row(int level) { return Table_level::data().Find(std::clamp(level, 1, 31)); }
void SetIcon(engine::Image* img, const std::vector<std::string>& icons, int level) {
    // Level 1 uses entry 0 and level 31 entry 30; levels outside that range take the nearest end.
    size_t i = size_t(std::clamp(level, 1, 31) - 1);
    if (img && i < icons.size()) img->sprite = icons[i];
}
// The badge flips about its upright axis: to 90° over 0.63 s, then on to 180° over 0.56 s.
constexpr float kShrink = 0.28f, kHalfFlip = 0.63f, kFlip = 0.63f + 0.56f;
}  // namespace

void EndPanelUpLevelAnim::Start() {
    if (closeBtn)
        closeBtn->onClick.AddListener(this, [this] {
            gameObject()->SetActive(false);
            SoundMgr::Instance()->PlaySoundEffect("click");
        });
}

void EndPanelUpLevelAnim::OnEnable() {
    // Locked until the end of the sequence, when the ShowOther step unlocks it.
    if (closeBtn) closeBtn->SetInteractable(false);
    curIndex = 0;
    t_ = 0;
    flipped_ = named_ = false;
    if (image) {
        image->gameObject()->SetActive(true);
        if (!sprites.empty()) image->sprite = sprites[0];
    }
    // Drops a repeat that may still be running, so frames do not advance twice as fast.
    CancelInvoke("FrameStep");
    InvokeRepeating("FrameStep", timeDis, timeDis, [this] { FrameStep(); });
    int last = AccountData::lastLevel;
    // The new level comes from the profile entry of the car in use, so it must have been saved
    // before the popup opens.
    int now = profile::ReadInt("skinCarDwLevel_" + std::to_string(AccountData::playerCurCarIndex), 1, 1, 31);
    engine::Log::Debug("上个段位：", last);
    if (const Table_level::Data* r = Row(last); r && dWTxt) dWTxt->SetText(r->level_num);
    SetIcon(dWIconLast.get(), allDwSprites, last);
    SetIcon(dWIconNew.get(), allDwSprites, now);
    if (const Table_level::Data* r = Row(now)) {
        if (dWTxtNew) dWTxtNew->SetText(r->level_num);
        if (curDwTxt) curDwTxt->SetText(CarStore::DivisionName(now));
    }
    if (dWIconLast) {
        dWIconLast->gameObject()->SetActive(true);
        // Starts fully transparent; Update raises the alpha to 1 while the badge shrinks.
        dWIconLast->color = engine::Color(1, 1, 1, 0);
    }
    for (engine::Text* t : {dWTxtNew.get(), curDwTxt.get(), otherTxt.get()})
        if (t) t->gameObject()->SetActive(false);
    if (dWIconNew) dWIconNew->gameObject()->SetActive(false);
    if (dWTxt) {
        dWTxt->gameObject()->SetActive(true);
        dWTxt->color = engine::Color::white();
    }
    if (GameObject* b = upLevelAnimPar.get()) {
        b->transform()->SetLocalScale({3.5f, 3.5f, 1});
        b->transform()->SetLocalRotation(engine::Quaternion::identity());
    }
}

void EndPanelUpLevelAnim::Update() {
    t_ += engine::Time::deltaTime();
    float k = std::min(t_ / kShrink, 1.0f);
    if (GameObject* b = upLevelAnimPar.get()) {
        // Falls from 3.5 to 1 over kShrink: halfway, at 0.14 s, the scale is 2.25.
        float s = 3.5f + (1 - 3.5f) * k;
        b->transform()->SetLocalScale({s, s, 1});
        // Two linear parts: 90° at 0.63 s, 135° at 0.91 s, and 180° from 1.19 s on, where the min
        // holds it.
        float angle = t_ < kHalfFlip ? 90 * t_ / kHalfFlip : 90 + 90 * std::min((t_ - kHalfFlip) / (kFlip - kHalfFlip), 1.0f);
        b->transform()->SetLocalRotation(engine::Quaternion::Euler(0, angle, 0));
    }
    if (dWIconLast) dWIconLast->color = engine::Color(1, 1, 1, k);
    // At 90° the badge is edge-on, so the faces can be exchanged without a visible jump. The flag
    // makes the exchange happen once per showing.
    if (!flipped_ && t_ >= kHalfFlip) {
        // Past the edge the badge shows its other face: the new division.
        flipped_ = true;
        if (dWIconLast) dWIconLast->gameObject()->SetActive(false);
        if (dWTxt) dWTxt->gameObject()->SetActive(false);
        if (dWIconNew) dWIconNew->gameObject()->SetActive(true);
        if (dWTxtNew) dWTxtNew->gameObject()->SetActive(true);
    }
}

// Frame 0 is set by OnEnable, so this starts at frame 1. With eight frames 0.08 s apart, the
// eighth call finds none left, at about 0.64 s, hides the burst and shows the name.
void EndPanelUpLevelAnim::FrameStep() {
    ++curIndex;
    if (curIndex < int(sprites.size())) {
        if (image) image->sprite = sprites[size_t(curIndex)];
        return;
    }
    if (image) image->gameObject()->SetActive(false);
    CancelInvoke("FrameStep");
    if (curDwTxt) curDwTxt->gameObject()->SetActive(true);
    // With those timings the button unlocks at about 1.44 s, after the flip has finished.
    Invoke("ShowOther", 0.8f, [this] {
        if (otherTxt) otherTxt->gameObject()->SetActive(true);
        if (closeBtn) closeBtn->SetInteractable(true);
    });
}

void EndPanelUpLevelAnim::OnDisable() {
    CancelInvoke("FrameStep");
    // Without this, a popup closed early could reveal its text and unlock its button later, during
    // another showing.
    CancelInvoke("ShowOther");
    if (!AccountData::openBoxTipPanel) return;
    // Cleared before opening, so one request opens the prompt once.
    AccountData::openBoxTipPanel = false;
    if (FrameWork::HasPanelScreen("BoxTipPanel")) UIMgr::Instance()->OpenUI("BoxTipPanel", false, true);
}
