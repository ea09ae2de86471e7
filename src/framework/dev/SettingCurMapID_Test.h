#pragma once
// Developer button that steps through the maps (with --dev only).
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class SettingCurMapID_Test : public engine::Component {
public:
    engine::Ref<engine::Text> curMapIDShowTxt;
    engine::Ref<engine::Button> settingCurMapIDBtn;

    void Start() override;
    void OnClick();
};
