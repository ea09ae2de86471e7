/*
 * Activation drives this overlay: OnEnable marks loading as running, sets a tip, then either hides
 * the object at once or starts a tween that hides it when the bar is full. Hiding leads to
 * OnDisable, which cancels what is pending, marks loading as over and, for the lobby time, tells
 * the hub and plays the ad. Update only keeps the percentage in step with the bar.
 */
#include "framework/panels/LoadPanelAnim.h"

#include <string>

#include "data/profile/AccountData.h"
#include "data/tables/Table_text_language.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "base/DelegateMgr.h"

// Ids are padded to two digits: 4 gives "gameMsg_04" and 10 gives "gameMsg_10".
std::string LoadPanelAnim::TipKey(int n) { return (n <= 9 ? "gameMsg_0" : "gameMsg_") + std::to_string(n); }

void LoadPanelAnim::OnEnable() {
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->settingMenuState.Invoke(false, false);
    AccountData::loadingIsOver = false;
    engine::Image* bar = curImage.get();
    if (bar) bar->SetFillAmount(startFillAmount);

    std::string tip;
    if (Table_text_language::TryGetUIWord(TipKey(engine::Random::Range(4, 11)), AccountData::language, tip))
        if (engine::Text* t = propTipText.get()) t->SetText(tip);

    // OnDisable compares loadTime with the same constant again, so the value must not change
    // between showing and hiding.
    if (AccountData::loadTime == kBackToLobbyTime) {
        gameObject()->SetActive(false);
        return;
    }
    ShowPercent();
    if (fill_) fill_->Kill();
    if (!bar) {
        // No bar to watch: close after the same time.
        Invoke("Hide", AccountData::loadTime, [this] { gameObject()->SetActive(false); });
        return;
    }
    // Starts from the fill set above: from 0.6 over 5 seconds the bar gains 0.08 a second on
    // average.
    fill_ = engine::Tween::To([bar] { return bar->fillAmount(); }, [bar](float f) { bar->SetFillAmount(f); }, 1.0f,
                              AccountData::loadTime)
                ->SetTarget(bar)
                ->SetLink(this)
                ->OnComplete([this] { gameObject()->SetActive(false); });
}

void LoadPanelAnim::ShowPercent() {
    engine::Image* bar = curImage.get();
    engine::Text* t = percentTxt.get();
    if (!bar || !t) return;
    // The cast cuts off the fraction, so a fill of 0.678 shows as 67%.
    t->SetText(std::to_string(int(bar->fillAmount() * 100.0f)) + "%");
}

void LoadPanelAnim::Update() { ShowPercent(); }

void LoadPanelAnim::OnDisable() {
    // A fill still running (the overlay was hidden from outside) must not close a later showing.
    if (fill_) fill_->Kill();
    fill_.reset();
    CancelInvoke("Hide");
    AccountData::loadingIsOver = true;
    if (AccountData::loadTime != kBackToLobbyTime) return;
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->endGetBoxAnim.Invoke();
    hub->settingMenuState.Invoke(true, true);
    AccountData::PlayInsertAD();
}
