/*
 * Keeps one fixed table of panel names and template paths, built on first use and searched from
 * front to back. A name outside it gives nullptr and adds nothing.
 */
#include "framework/panels/UIPath.h"

const std::string* UIPath::Table::Find(const std::string& name) const {
    for (const auto& e : entries_)
        if (e.first == name) return &e.second;
    return nullptr;
}

const UIPath::Table& UIPath::Path() {
    static const Table table = [] {
        Table t;
        // "MapPanel" becomes "Prefabs/Dialog/MapPanel". "TipsUI" has to stay last, because
        // kGamePanelCount counts the 22 names before it.
        for (const char* name :
             {"GameOverUI", "RemodelPanel", "EndPanel", "SettingPanelNew", "SkinPanel", "BattlePanel", "StrongerPanel",
              "BoxTipPanel", "MapPanel", "RankPanel", "SingInPanel", "TaskPanelNew", "AchievementPanel", "SetUpPanel",
              "GaragePanelNew", "UnLockDwPanel", "RewardPanelNew", "BoxChouJiang", "HallAdvertiseTipKuang", "DwRulePanel",
              "WatchADGetCarOrSkinPanel", "MyGuidancePanel",
              // The confirm dialog: without an entry UIMgr::OpenTips could never make it.
              "TipsUI"})
            t.entries_.emplace_back(name, std::string(kDialogFolder) + name);
        return t;
    }();
    return table;
}
