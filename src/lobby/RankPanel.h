#pragma once
// The rank popup: a picture per language in a frame that pops in; its close button acts once the
// frame has settled.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/panels/BaseUI.h"

class RankPanel : public FrameWork::BaseUI {
public:
    engine::Ref<engine::Image> curLanguageImage;
    std::vector<std::string> allLanguageSprites;
    engine::Ref<engine::Button> closeBtn;

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    float openTime_ = 0;
};
