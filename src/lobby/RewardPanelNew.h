#pragma once
// The free-gold award: a growing random amount of gold, credited as the panel opens; the coin
// flight only shows it.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/effects/FlyCoinAni.h"
#include "framework/panels/BaseUI.h"

class RewardPanelNew : public FrameWork::BaseUI {
public:
    engine::Ref<engine::Text> getGoldNumText;
    engine::Ref<engine::GameObject> goldTargetPoint;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<FlyCoinAni> onlineRewardFlyCoinInstance;
    int getGoldNum = 0;
    bool firstFly = true;

    // The amount of the n-th award (n from 1): 250..350 plus 180..220 times n.
    static int AwardFor(int n);

    void OnEnable() override;
    void Start() override;

private:
    engine::Routine Fly(float wait);
};
