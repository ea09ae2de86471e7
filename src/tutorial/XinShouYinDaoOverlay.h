#pragma once
// One overlay of the lobby's garage walkthrough: a dimmed screen with one highlighted button.
// While shown, the button sits over the screen's own button it stands for (found by name under
// the panel named in panelName) and can be pressed, however often the walkthrough starts again.
// It is seen only while that screen is open (it lives on the persistent tip layer, which stays
// over the match and the result screen), and the dim lets taps through to the screen.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine { class Button; }

class XinShouYinDaoOverlay : public engine::Behaviour {
public:
    // A hidden overlay under root named name: the dim, a hint card at cardAt (its text is the
    // caller's), and the button with its glow at buttonAt until it finds target on panel (a
    // bare name is looked for on the panel, a path names the object itself).
    static engine::GameObject* Build(engine::GameObject* root, const std::string& name, const std::string& buttonName,
                                     const std::string& sprite, engine::Vector2 buttonAt, engine::Vector2 buttonSize,
                                     engine::Vector2 cardAt, const std::string& panel, const std::string& target);

    void OnEnable() override;
    void LateUpdate() override;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> ring;  // the glow behind the button, kept on it
    std::string panelName;   // the screen it belongs to: a panel, or "MainPanel" for the hall
    std::string targetName;  // the screen's button it covers; empty: the button keeps its place

private:
    void Follow();
    engine::GameObject* Host() const;
    std::string copied_;
    mutable engine::Ref<engine::GameObject> hallHost_;  // the hall's screen of that name, when no panel is open
    engine::Ref<engine::GameObject> target_;    // the screen's button last covered
};
