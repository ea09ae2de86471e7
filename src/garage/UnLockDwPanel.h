#pragma once
// The player-level ladder ("UnLockDwPanel"): 31 steps from the bottom, the crowns each needs, the
// player's marker, and a one-time reward on every step from 2 to 31 (a prop kind, gold or
// diamonds). A reached step whose reward is untaken glows; a tap takes it once.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/panels/BaseUI.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

class UnLockDwPanel : public FrameWork::BaseUI {
public:
    // Rows from the top (index 0 = level 31) to the bottom (index 30 = level 1).
    std::vector<engine::Ref<engine::GameObject>> allDwItems;
    engine::Ref<engine::RectTransform> content, viewPointTransform;
    engine::Ref<engine::Button> backBtn, closeTipBtn, dwYinDaoBtn;
    engine::Ref<engine::GameObject> DwYinDao;
    std::vector<std::string> unLockType, lightBgType;
    std::vector<engine::Ref<engine::Button>> allMapBtns;  // entry k: level k + 1
    std::vector<engine::Ref<engine::GameObject>> allTips;  // in row order
    std::string path = "UnLock_Dw/Icon/";
    float rowHeight = 200;

    void OnButtonClickEvents(int index);
    void UnLockType(int rewardType, int level);
    int GetUpLevelState();
    void CenterOnItem(int row);
    // True while the row of that level glows (reached, reward not taken).
    bool Glowing(int level) const { return glowing_.count(level) != 0; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildRows();
    void Refresh();
    void Texts();
    void CloseAllTips();
    void SetGlow(int row, bool on);
    int RowOf(int level) const { return 31 - level; }
    std::set<int> glowing_;
    bool built_ = false;
};
