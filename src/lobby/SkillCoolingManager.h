#pragma once
// The hall's free-gold timer: a ring filling over 600 s of play and the time left; when full, the
// award button shakes and opens the award panel.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SkillCoolingManager : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> onlineRewardTimerTxt;
    engine::Ref<engine::Image> coolingImage;
    engine::Ref<engine::Button> onlineRewardBtn, clickTip;
    float currentTime = 0;
    std::string tempInfo_0, tempInfo_1;
    int lastLanguage = -1;

    static constexpr float kFull = 600;
    // "MM:SS" of the time left after `elapsed` seconds.
    static std::string TimeLeftText(float elapsed);
    // The stored play time, 0 to 600: a time past the target (saved by an older run) is an award
    // earned and reads as full; only a damaged value starts again from 0.
    static float StoredPlayTime();

    void TimerStep();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void Award();
    float shake_ = 0;
};
