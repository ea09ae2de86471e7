#pragma once
// The lobby's garage walkthrough: its overlays under "Dialog/TipDialogRoot/XinShouYinDao" (hall,
// garage grid, car screen upgrade and use, each with its hint), and the guided start button that
// ends it by starting a match.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine { class Text; }

class XinShouYinDaoManager : public engine::Behaviour {
public:
    // The walkthrough's object tree under the persistent tip layer; built once.
    static void Build();

    void Start() override;
    void XinShouYinDao_StartGame();

    engine::Ref<engine::GameObject> xinShou_startGame;
    // hintText1 to hintText13, in order.
    std::vector<engine::Ref<engine::Text>> hintTexts;

private:
    void OnStartPressed();
    bool startListenerAdded_ = false;
};
