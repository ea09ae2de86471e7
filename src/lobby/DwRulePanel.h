#pragma once
// The division-rules popup: how crowns raise a car's division.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/panels/BaseUI.h"

class DwRulePanel : public FrameWork::BaseUI {
public:
    engine::Ref<engine::Button> bgCloseBtn, closeBtn;
    std::vector<engine::Ref<engine::Text>> allText;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};
