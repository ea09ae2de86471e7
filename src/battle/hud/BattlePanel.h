#pragma once
// The panel over the arena during a match (this part of it): the "READY?"/"GO!!!" start that
// releases the match, the ring countdown, the cars-left count, the overlay layer of the cars'
// name tags and star rows, and the joystick area. It holds no match rules.
#include "engine/core/GameObject.h"
#include "framework/BaseUI.h"

namespace engine { class Text; }

class BattlePanel : public FrameWork::BaseUI {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    void PlayReady_goAnim();
    void StartPlayGame();
    void UpdateCurPlayerNumInfo();
    void RefreshTimer();

    // Builds the panel's object tree under root (its template).
    static void Build(engine::GameObject& root);

    engine::Ref<engine::GameObject> gameTip, timerBlock, playerNumBlock;
    engine::Ref<engine::Text> gameTipTxt, timeTxt, playerNumTxt;
    float tickCount = 0;
};
