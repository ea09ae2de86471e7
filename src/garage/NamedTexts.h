#pragma once
// Texts of a screen whose object name is their text id, shown in the current language each time
// the screen appears.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class NamedTexts : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Text>> texts;
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};
