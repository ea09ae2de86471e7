#pragma once
// Texts that follow the language setting; each text's object name is its text id.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class SettingLuanguageTxt : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> allTxt;
    int lastLanguage = 0;

    void Update() override;
};
