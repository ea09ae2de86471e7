#pragma once
// Developer buttons for trying the ads; they do nothing yet.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class MyTestAD : public engine::Component {
public:
    engine::Ref<engine::Button> loadAD;
    engine::Ref<engine::Button> playAD;

    void Start() override;
};
