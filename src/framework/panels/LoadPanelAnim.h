#pragma once
// The loading overlay ("Dialog/TipDialogRoot/LoadPanelAnim"). Shown from outside, it hides
// itself: on the way to a match (AccountData::loadTime 5) its bar fills from startFillAmount to
// full over loadTime seconds under a random gameplay tip; on the way back (loadTime exactly 2)
// it closes within its own activation and only hands over to the lobby.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LoadPanelAnim : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Image> curImage;   // the bar (fill amount)
    engine::Ref<engine::Text> percentTxt;
    engine::Ref<engine::Text> propTipText;
    float startFillAmount = 0.6f;

    // The loadTime that means "back to the lobby: close at once".
    static constexpr float kBackToLobbyTime = 2.0f;

    // The text id of tip n (4..10).
    static std::string TipKey(int n);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void ShowPercent();
    engine::TweenHandle fill_;
};
