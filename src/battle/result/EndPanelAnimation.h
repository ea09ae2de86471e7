#pragma once
// The player level's badge over the result screen: the badge of the level's tier with its
// ribbon, the stars of the step within the tier (the last one dropping in), the tier's gem and
// wings, and a turning light behind. When its wait ends it hides itself and its background and
// raises endPanelAnim, which runs the result screen's payout step.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

class EndPanelAnimation : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> lightBg;
    engine::Ref<engine::Image> dW_Icon;
    std::vector<engine::Ref<engine::GameObject>> allBaoShi;   // gems, one per tier
    std::vector<engine::Ref<engine::GameObject>> allChiBang;  // wings, one per tier
    std::vector<std::string> allRibbon;                       // ribbons by tier
    engine::Ref<engine::Image> xxRibbon;
    std::vector<engine::Ref<engine::GameObject>> allXingXingFly;
    std::vector<engine::Ref<engine::GameObject>> allXingXing;
    std::vector<std::string> allDwImages;  // badges by tier
    engine::Ref<engine::GameObject> king;
    engine::Ref<engine::GameObject> WinAnimBG;
    float allWaitTime = 0;
    float updateDwImageTime = 0;
    float XingXingFlyTime = 0;
    float dW_IconTime = 1;
    float waitTime = 0.5f;

    // Degrees a second the light behind the badge turns.
    static constexpr float kLightTurnSpeed = 100;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PlayTierChange(int tier);
    void PlayStep(int level, int tier);
    void ShowTierParts(int level, int tier);
    void StartClosingWait();
    void Close();
    void Keep(engine::Tween* t);
    std::vector<engine::TweenHandle> tweens_;
};
