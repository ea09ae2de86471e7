/*
 * Drives one task row: shows progress and reward, and pays the reward once. Refresh derives the
 * state from the saved claim flag and the task counter. Claim, from the button, and GetTaskGold,
 * from the walkthrough, make different checks but both end in PayAndClose.
 */
#include "lobby/TaskPrefab.h"

#include "data/profile/AccountData.h"
#include "data/profile/ProfilePrefs.h"
#include "data/tables/Table_task.h"
#include "engine/prefs/PlayerPrefs.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"

using FrameWork::DelegateMgr;

namespace {
// Uses the index from 0, so the row object named "task_1" keeps its flag under "task_0".
std::string FlagKey(int id) { return "task_" + std::to_string(id); }
}  // namespace

void TaskPrefab::Start() {
    if (receiveBtn) receiveBtn->onClick.AddListener(this, [this] { Claim(); });
    if (shadowObj) shadowObj->onClick.AddListener(this, [] { Toast(AccountData::FromLanguageSettingTxt("task_16")); });
    // Only the first task is paid by the walkthrough. The handler stays until OnDestroy, so hiding
    // the row does not drop it.
    if (index_ == 0) DelegateMgr::Instance()->yinDaoAnim_TaskPanel.Add(this, &TaskPrefab::GetTaskGold);
    Refresh();
}

void TaskPrefab::OnDestroy() { DelegateMgr::Instance()->yinDaoAnim_TaskPanel.Remove(this, &TaskPrefab::GetTaskGold); }

void TaskPrefab::Refresh() {
    const Table_task::Data* row = Table_task::data().Find(index_);
    if (!row) return;
    DrawMoney(row->task_money_type, row->task_money_number);
    int counter = AccountData::GetTask(index_);
    DrawProgress(AccountData::language == 0 ? row->task_msg_cn : row->task_msg_en, counter, row->task_number);
    // Only a stored 1 means claimed, and it outranks the counter: a paid task stays finished
    // whatever its progress says.
    getState = profile::ReadInt(FlagKey(index_), 0) == 1 ? 1 : 0;
    if (getState == 1)
        SetState(TaskRowState::OverTask);
    else
        SetState(Fill(counter, row->task_number) >= 1 ? TaskRowState::WaitGet : TaskRowState::Tasking);
}

void TaskPrefab::Claim() {
    SoundMgr::Instance()->PlaySoundEffect("click");
    const Table_task::Data* row = Table_task::data().Find(index_);
    if (!row) return;
    // Progress is tested before the claim flag, so an unfinished task gets the "task_15" text and
    // a paid one "task_16".
    if (Fill(AccountData::GetTask(index_), row->task_number) < 1) return Toast(AccountData::FromLanguageSettingTxt("task_15"));
    if (state == TaskRowState::OverTask || profile::ReadInt(FlagKey(index_), 0) == 1)
        return Toast(AccountData::FromLanguageSettingTxt("task_16"));
    PayAndClose();
}

// Skips the progress test but not the flag, so a repeated walkthrough signal pays nothing.
void TaskPrefab::GetTaskGold() {
    if (profile::ReadInt(FlagKey(index_), 0) == 1) return;
    PayAndClose();
}

void TaskPrefab::PayAndClose() {
    const Table_task::Data* row = Table_task::data().Find(index_);
    if (!row) return;
    // The flag and the payment land in the same frame: a kill after it neither repeats nor loses it.
    engine::PlayerPrefs::SetInt(FlagKey(index_), 1);
    getState = 1;
    Pay(row->task_money_type, row->task_money_number);
    AccountData::UpdateTaskOverNumber(1);
    SetState(TaskRowState::OverTask);
    auto* hub = DelegateMgr::Instance();
    hub->taskTipAnim.Invoke();
}
