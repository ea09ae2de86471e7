#pragma once
// The flash of a kill or a star on a car. Under the player's car it stays the player's kill time
// (7 s) and restarts the prop button's cooldown; elsewhere it stays destoryTime.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Player;

class KillDestory : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

    float destoryTime = 3;
    engine::Ref<engine::GameObject> parent;
    engine::Ref<Player> player;
};
