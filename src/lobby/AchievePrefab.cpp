/*
 * Draws one achievement row and pays its reward. The profile holds two keys per achievement, a
 * tier index and a done flag. Refresh turns these and the running counter into the row's title,
 * progress and state. Claim reads them afresh, pays, stores the next tier and redraws. If index_
 * has no table row, both return without touching what is drawn.
 */
#include "lobby/AchievePrefab.h"

#include <algorithm>

#include "data/profile/AccountData.h"
#include "data/profile/ProfilePrefs.h"
#include "data/tables/Table_achievement.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"

namespace {
std::string TierKey(int id) { return "achieveIndex_" + std::to_string(id); }
std::string DoneKey(int id) { return "achieve_" + std::to_string(id); }
int Tier(int id) { return profile::ReadInt(TierKey(id), 0, 0, 2); }
// An index outside the list yields 0, so a table row with fewer than three tiers gives a zero
// target or payment instead of a read past the end.
int At(const std::vector<int>& v, int i) { return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : 0; }
// The first bar in the message marks where the target goes: "Win | races" with target 50 becomes
// "Win 50 races". A message without a bar is returned whole.
std::string Title(const Table_achievement::Data& row, int target) {
    const std::string& msg = AccountData::language == 0 ? row.ach_msg_cn : row.ach_msg_en;
    size_t bar = msg.find('|');
    if (bar == std::string::npos) return msg;
    return msg.substr(0, bar) + std::to_string(target) + msg.substr(bar + 1);
}
}  // namespace

void AchievePrefab::Start() {
    if (receiveBtn) receiveBtn->onClick.AddListener(this, [this] { Claim(); });
    if (shadowObj) shadowObj->onClick.AddListener(this, [] { Toast(AccountData::FromLanguageSettingTxt("task_17")); });
    Refresh();
}

void AchievePrefab::Refresh() {
    const Table_achievement::Data* row = Table_achievement::data().Find(index_);
    if (!row) return;
    indexMoneyNum = Tier(index_);
    int target = At(row->ach_number, indexMoneyNum);
    DrawMoney(row->ach_money_type, At(row->ach_money_number, indexMoneyNum));
    int counter = AccountData::GetAchieve(index_);
    DrawProgress(Title(*row, target), counter, target);
    // The tier alone cannot show completion, because it stays at 2 after the last payment; the
    // separate flag tells a finished row from one still working on its third tier.
    getState = profile::ReadInt(DoneKey(index_), 0) == 1 ? 1 : 0;
    if (getState == 1) {
        SetState(TaskRowState::OverTask);
        return;
    }
    bool ready = Fill(counter, target) >= 1;
    engine::Log::Debug(ready ? "成就可领取" : "成就进行中");
    SetState(ready ? TaskRowState::WaitGet : TaskRowState::Tasking);
}

void AchievePrefab::Claim() {
    SoundMgr::Instance()->PlaySoundEffect("click");
    const Table_achievement::Data* row = Table_achievement::data().Find(index_);
    if (!row) return;
    int t = Tier(index_);
    if (Fill(AccountData::GetAchieve(index_), At(row->ach_number, t)) < 1) return Toast(AccountData::FromLanguageSettingTxt("task_18"));
    // A finished row still has a full counter for tier 2, so without this test its last reward
    // could be claimed repeatedly.
    if (state == TaskRowState::OverTask || profile::ReadInt(DoneKey(index_), 0) == 1)
        return Toast(AccountData::FromLanguageSettingTxt("task_17"));
    AccountData::ChangeAchieve(index_, true);
    if (AccountData::GetAchieve(index_) >= At(row->ach_number, t)) {
        engine::Log::Debug("当前成就索引：", t);
        // The tier's payment and the next tier are stored in this frame.
        Pay(row->ach_money_type, At(row->ach_money_number, t));
        ++t;
        if (lightBg) lightBg->gameObject()->SetActive(false);
        if (receiveBtnBg) receiveBtnBg->gameObject()->SetActive(false);
        if (receiveBtn) receiveBtn->SetInteractable(false);
        if (t >= 3) {
            engine::PlayerPrefs::SetInt(DoneKey(index_), 1);
            getState = 1;
            SetState(TaskRowState::OverTask);
        }
    }
    // Claiming tier 2 raises t to 3, which is no valid tier; 2 is stored and drawn, and the done
    // flag carries the completion.
    t = std::min(t, 2);
    engine::PlayerPrefs::SetInt(TierKey(index_), t);
    indexMoneyNum = t;
    int target = At(row->ach_number, t);
    DrawMoney(row->ach_money_type, At(row->ach_money_number, t));
    DrawProgress(Title(*row, target), AccountData::GetAchieve(index_), target);
    auto* hub = FrameWork::DelegateMgr::Instance();
    // Raised after the new tier is stored, so the menu's red dot is recomputed from the updated
    // profile.
    hub->taskTipAnim.Invoke();
}
