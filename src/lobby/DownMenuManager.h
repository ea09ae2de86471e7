#pragma once
// The bottom tabs: hall (0), tasks (1) and garage (2), with the red dots of claimable tasks and
// upgradable cars. The chosen tab is the profile's curPanelIndex.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

class DownMenuManager : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> taskEffAnim, skinEffAnim, allShadows;
    engine::Ref<engine::Button> taskMenuBtn, hallMenuBtn, skinMenuBtn;
    bool taskMenuBtnState = true, hallMenuBtnState = true, skinMenuBtnState = true;

    void TaskTipEffectAnim();
    void SkinTipEffectAnim(bool openIs);
    void SettingShadowState(int index);
    void TaskTab();
    void HallTab();
    void GarageTab();

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    static bool EditingText();
    bool editingText_ = false;  // a field was being edited at the end of the last frame
};
