#pragma once
// One overlay of the lobby's garage walkthrough: a dimmed screen with one highlighted button.
// While shown, the button sits over the screen's own button it stands for (found by name under
// the panel named in panelName) and can be pressed, however often the walkthrough starts again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine { class Button; }

class XinShouYinDaoOverlay : public engine::Behaviour {
public:
    void OnEnable() override;
    void LateUpdate() override;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> ring;  // the glow behind the button, kept on it
    std::string panelName;   // empty: the button keeps its own place
    std::string targetName;  // the screen's button it covers

private:
    void Follow();
    std::string copied_;
};
