#pragma once
// An image whose sprite follows the language setting (one sprite per language value).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class SettingLanguageImage : public engine::Component {
public:
    engine::Ref<engine::Image> selfImage;
    std::vector<std::string> allLanguageSprites;
    int lastLanguage = 0;

    void Update() override;
};
