/*
 * Grants a growing gold award whenever the panel is enabled, then plays its show. OnEnable raises
 * the award count, credits the gold and starts Fly, which runs the coin burst and brings back the
 * close button that OnEnable hid. Start only wires that button.
 */
#include "lobby/RewardPanelNew.h"

#include <algorithm>
#include <climits>

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/panels/UIMgr.h"
#include "framework/sound/SoundMgr.h"

// For n = 1 the result lies between 250 + 180 = 430 and 350 + 220 = 570. The sum is taken in long
// long because 220 times a large n overflows int.
int RewardPanelNew::AwardFor(int n) {
    // Both ranges include their upper ends.
    long long v = engine::Random::Range(250, 351) + (long long)engine::Random::Range(180, 221) * n;
    return int(std::min<long long>(v, INT_MAX));
}

void RewardPanelNew::Start() {
    if (closeBtn) closeBtn->onClick.AddListener(this, [] { UIMgr::Instance()->CloseUI("RewardPanelNew"); });
}

void RewardPanelNew::OnEnable() {
    if (closeBtn) closeBtn->gameObject()->SetActive(false);
    GameData* data = GameData::Instance();
    // Clamping before the increment turns a negative count into 1 and keeps INT_MAX from
    // overflowing.
    data->b = std::min(std::max(data->b, 0), INT_MAX - 1) + 1;
    getGoldNum = AwardFor(data->b);
    // Paid in the frame it is granted, with the award count: a kill now neither loses nor repeats it.
    engine::PlayerPrefs::SetInt("GetFreeAwardNum", data->b);
    AccountData::ChangeGold(getGoldNum);
    if (getGoldNumText) getGoldNumText->SetText("+" + std::to_string(getGoldNum));
    StartCoroutine(Fly(firstFly ? 0.2f : 0.0f));
    firstFly = false;
}

engine::Routine RewardPanelNew::Fly(float wait) {
    if (wait > 0) co_await engine::WaitForSeconds(wait);
    if (FlyCoinAni* burst = onlineRewardFlyCoinInstance.get()) burst->RunAni();
    SoundMgr::Instance()->PlaySoundEffect("chest");
    co_await engine::WaitForSeconds(0.9f);
    // The button returns 0.2 + 0.9 = 1.1 seconds after the first opening, and 0.9 seconds after
    // later ones.
    if (closeBtn) closeBtn->gameObject()->SetActive(true);
}
