#pragma once
// The guidance level's joystick: the match joystick driving "GameCar_0", hidden and let go while
// a pausing bubble is open; lifting the finger slows the car and fires a held prop.
#include "battle/hud/JoystickT.h"

class JoystickTGG : public JoystickT {
public:
    void Update() override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void UpdateDirectionArrow(engine::Vector3) {}
};
