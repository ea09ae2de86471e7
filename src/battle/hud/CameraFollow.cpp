/*
 * Start stores target minus own position; LateUpdate subtracts it again after the frame's Update
 * calls.
 */
#include "battle/hud/CameraFollow.h"

#include "engine/core/Transform.h"

void CameraFollow::Start() {
    if (target) offset = target->transform()->position() - transform()->position();
}

void CameraFollow::LateUpdate() {
    if (target) transform()->SetPosition(target->transform()->position() - offset);
}
