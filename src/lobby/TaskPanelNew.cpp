/*
 * Fills two lists with task and achievement rows and runs the two walkthrough steps that take
 * place on this screen. OnEnable makes the rows on first show, picks the guide that fits the saved
 * step and redraws the rows. Start wires the buttons; the guide buttons advance the saved step,
 * and the first one also makes the row of task 0 pay out through the delegate hub.
 */
#include "lobby/TaskPanelNew.h"

#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfilePrefs.h"
#include "data/tables/Table_achievement.h"
#include "data/tables/Table_task.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"
#include "framework/panels/UIMgr.h"
#include "lobby/AchievePrefab.h"
#include "lobby/TaskPrefab.h"

using engine::GameObject;
using FrameWork::DelegateMgr;

namespace {
void Click() { SoundMgr::Instance()->PlaySoundEffect("click"); }
void CloseTips() {
    auto* hub = DelegateMgr::Instance();
    hub->closeMenuAllTipKuang.Invoke();
}
int Step() { return profile::ReadInt(DataSaveKeyValues::curYinDaoIndex, 0, 0, 4); }
// Switches the button's parent, which holds the whole guide, and not just the button.
void ShowParent(const engine::Ref<engine::Button>& b, bool on) {
    if (b)
        if (GameObject* p = b->gameObject()->parent()) p->SetActive(on);
}
}  // namespace

void TaskPanelNew::MakeRows() {
    if (made_) return;
    // Set before loading, so there is a single attempt: a list whose template or grid is missing
    // then stays empty.
    made_ = true;
    auto& res = engine::World::Current().resources();
    const engine::Template* gold = res.HasTemplate(kGoldPath) ? res.LoadTemplate(kGoldPath) : nullptr;
    const engine::Template* diamond = res.HasTemplate(kDiamondPath) ? res.LoadTemplate(kDiamondPath) : nullptr;
    // One row per table key, named after it from 1, in the grid of its kind.
    auto make = [&, this](const char* path, GameObject* grid, const std::string& prefix, const auto& table) {
        const engine::Template* t = res.LoadTemplate(path);
        if (!t || !grid) return;
        for (const auto& [key, row] : table) {
            GameObject* g = engine::Instantiate(t, grid);
            // Key 0 becomes "task_1", the name the walkthrough's path to the first claim button is
            // written with.
            g->SetName(prefix + std::to_string(key + 1));
            if (auto* r = g->GetComponent<TaskRow>()) {
                // The index must be in place before Refresh, which finds the table row by it;
                // TaskPrefab::Start also reads it to decide whether to join the walkthrough.
                r->index_ = key;
                r->goldFromPoint = goldFromPoint;
                r->goldTargetPoint = goldTargetPoint;
                r->dialmondTargetPoint = dialmondTargetPoint;
                r->goldPrefab = gold;
                r->dialmondPrefab = diamond;
                // The burst's parent is the panel's root, which also holds the points the coins
                // fly between.
                if (FlyCoinAni* burst = r->flyCoinAni.get()) burst->parent = gameObject();
                r->Refresh();
            }
        }
    };
    make(kTaskRowPath, taskContentGrid.get(), "task_", Table_task::data());
    make(kAchieveRowPath, achieveContentGrid.get(), "achieve_", Table_achievement::data());
}

void TaskPanelNew::Start() {
    if (backBtn)
        backBtn->onClick.AddListener(this, [] {
            Click();
            UIMgr::Instance()->CloseUI("TaskPanelNew");
            auto* hub = DelegateMgr::Instance();
            hub->settingMenuShadowState.Invoke(0);
            hub->backToMainPanel.Invoke();
        });
    if (viewportBtn)
        viewportBtn->onClick.AddListener(this, [] {
            Click();
            CloseTips();
        });
    if (closeBtn)
        closeBtn->onClick.AddListener(this, [] {
            CloseTips();
            Click();
        });
    if (yinDao_taskBtn)
        yinDao_taskBtn->onClick.AddListener(this, [this] {
            Click();
            // Moves the saved step from 2 to 3 before anything is paid, so a run that ends here
            // resumes at the back guide.
            engine::PlayerPrefs::SetInt(DataSaveKeyValues::curYinDaoIndex, Step() + 1);
            yinDao_taskBtn->SetInteractable(false);
            ShowParent(yinDao_taskBtn, false);
            auto* hub = DelegateMgr::Instance();
            // TaskPrefab::GetTaskGold answers this for task 0 and pays without looking at
            // progress, so it does not depend on the ChangeTask call that follows.
            hub->yinDaoAnim_TaskPanel.Invoke();
            ShowParent(yinDao_backBtn, true);
            AccountData::ChangeTask(0, true);
        });
    if (yinDao_backBtn)
        yinDao_backBtn->onClick.AddListener(this, [this] {
            Click();
            engine::PlayerPrefs::SetInt(DataSaveKeyValues::curYinDaoIndex, Step() + 1);
            yinDao_backBtn->SetInteractable(false);
            ShowParent(yinDao_backBtn, false);
            UIMgr::Instance()->CloseUI("TaskPanelNew");
            auto* hub = DelegateMgr::Instance();
            hub->backToMainPanel.Invoke();
        });
}

void TaskPanelNew::OnEnable() {
    MakeRows();

    if (taskTitleTxt) taskTitleTxt->SetText(AccountData::FromLanguageSettingTxt("task_01"));
    if (achieveTitleTxt) achieveTitleTxt->SetText(AccountData::FromLanguageSettingTxt("task_07"));
    int step = Step();
    // Only steps 2 and 3 belong to this screen; at other steps the guides are left as they are.
    if (step == 2) {
        ShowParent(yinDao_taskBtn, true);
        ShowParent(yinDao_backBtn, false);
    } else if (step == 3) {
        ShowParent(yinDao_taskBtn, false);
        ShowParent(yinDao_backBtn, true);
    }
    // Rows are kept between openings, so counters and claims that changed meanwhile appear only
    // through this redraw.
    for (GameObject* grid : {taskContentGrid.get(), achieveContentGrid.get()})
        if (grid)
            for (int i = 0; i < grid->childCount(); ++i)
                if (auto* r = grid->GetChild(i)->GetComponent<TaskRow>()) r->Refresh();
}
