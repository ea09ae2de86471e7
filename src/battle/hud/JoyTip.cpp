/*
 * Advances the angle w with frame time and places center by its cosine and sine; enabling restarts
 * w at 0.3.
 */
#include "battle/hud/JoyTip.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void JoyTip::Reset() {
    if (center) center->transform()->SetLocalPosition({0, 90, 0});
    w = 0.3f;
}

void JoyTip::Update() {
    w += speed * engine::Time::deltaTime();
    x = r * std::cos(w);
    y = r * std::sin(w);
    if (center) center->transform()->SetLocalPosition({x, y, 0});
}
