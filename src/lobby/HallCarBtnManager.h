#pragma once
// The transparent button over the hall's car: a tap opens the car screen for the current car.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class HallCarBtnManager : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Image> selfImage;
    engine::Ref<engine::Button> selfBtn;

    void SettingHalCarBtnState(bool state);

    void Start() override;
    void OnDestroy() override;
};
