#pragma once
// The strengthen offer after a defeat: one rewarded ad for +50 % speed, impact and stability in
// the next match; watching or declining starts the match.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/panels/BaseUI.h"

class StrongerPanel : public FrameWork::BaseUI {
public:
    engine::Ref<engine::Button> receiveBtn, startBtn;
    engine::Ref<engine::GameObject> view;
    engine::Ref<engine::Text> titleTxt, titleMTxt, speedTxt, impactTxt, stabilityTxt;
    bool strongPanelCloseADIs = false;

    void Receive();
    void StartGame();
    void StrongPanelCloseAD() { strongPanelCloseADIs = true; }
    static void ReceiveCallBack();
    static void AsdReceiveCallBack();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    float openTime_ = 0;
};
