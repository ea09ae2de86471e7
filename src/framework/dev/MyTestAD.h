#pragma once
// Developer buttons for trying the ads (shown only with --dev): one asks for a rewarded ad as the
// gold gift does and shows each reward that arrives; the other shows an interstitial. The reward
// is only counted here, nothing is added to the profile.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class MyTestAD : public engine::Component {
public:
    engine::Ref<engine::Button> loadAD;
    engine::Ref<engine::Button> playAD;
    engine::Ref<engine::Text> resultText;

    void Start() override;

    int rewards() const { return rewards_; }

private:
    void OnPlayAD();
    void OnLoadAD();
    int rewards_ = 0;
};
