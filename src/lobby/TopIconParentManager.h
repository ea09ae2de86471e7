#pragma once
// The top bar over the lobby: the player level's icon (opens the level ladder), its crown bar,
// the total of crowns, gold and diamonds, and the pulse that tells of a level gained.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class TopIconParentManager : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> dwTipAnim;
    engine::Ref<engine::Image> curDwImg, curDwExp;
    engine::Ref<engine::Text> curExpTxt, goldNumTxt, diamondNumTxt;
    std::vector<engine::Ref<engine::GameObject>> allTipKuang;

    void UpdateGoldNumTxt(int gold);
    void UpdateDiamondNumTxt(int diamond);
    void DwTipEffectAnim(bool openIs);
    void CloseMenuAllTipKuang();
    void SettingTopAnimColor(bool settingColor);
    void UpdateExpValue(float curExp);
    // Crowns of the player level: the ones toward the next level plus every level reached.
    static int TotalCrowns();

    void OnEnable() override;
    void Start() override;

private:
    bool pulsing_ = false;
    float pulseTime_ = 0;
    void Update() override;
};
