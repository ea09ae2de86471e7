#pragma once
// A small language chooser with two buttons, Chinese and English: a choice is stored at once,
// every screen relabels itself and the chooser closes.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/panels/BaseUI.h"

class SetUpPanel : public FrameWork::BaseUI {
public:
    engine::Ref<engine::Button> chineseBtn, englishBtn;

    void Start() override;
    void Choose(int language);
};
