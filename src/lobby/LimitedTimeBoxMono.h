#pragma once
// The hall's limited-time box icon: shown while the offer is active, counting down to its end;
// a tap opens the open-now prompt for it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class LimitedTimeBoxMono : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> limitedTimeBoxParent;
    engine::Ref<engine::Button> limitedTimeBoxBtn;
    engine::Ref<engine::Text> limitedTimeBoxTime, titleTxt;

    void UpdateLimitedTimeBoxVisible(bool visible);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
