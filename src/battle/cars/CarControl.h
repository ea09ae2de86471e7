#pragma once
// What the one who drives a car asks of it, held in one place: the joystick writes it for the
// player's car, the computer drivers for theirs, and the car body reads it.
#include "engine/math/Vector.h"

struct CarControl {
    // The computer driver's wanted heading, degrees about y; the body turns toward it.
    float TargetAngleY = 0;
    // The joystick's last drag direction (x world right, y world forward); the body takes it as
    // its heading the moment it is given (Actor::Steer).
    engine::Vector3 heading;
    // The finger is off the joystick.
    bool curUpJoy = true;
    // A drag asks the player's car to speed up in steps, a lift to slow down; the body takes each
    // request once.
    bool startAddUpSpeed = false;
    bool startCutDownSpeed = false;
};
