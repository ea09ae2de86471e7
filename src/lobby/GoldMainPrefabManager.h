#pragma once
// The top bar's currency buttons: an info button beside gold and diamonds toggles a short
// explanation; a "+" opens the ad gift of that currency.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

class GoldMainPrefabManager : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> glodTipBtn, diamondTipBtn, addGoldBtn, addDiamondBtn;
    engine::Ref<engine::GameObject> goldTip, diamondTip;
    std::vector<engine::Ref<engine::GameObject>> otherTipObj;

    void OnEnable() override;
    void Start() override;

private:
    void ToggleTip(engine::GameObject* tip, engine::GameObject* other, const char* textId);
    static void AddMoney(int type);
    void FillTips();
};
