#pragma once
// The login step: keeps the screen awake and goes on to the tutorial on first launch, else the lobby.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Login : public engine::Component {
public:
    engine::Ref<engine::GameObject> musicController;

    void Start() override;

private:
    void OnLogoFinished();
};
