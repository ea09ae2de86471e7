/*
 * Turns by speed times frame time, so the rate is independent of frame rate; the resting rotation
 * is recorded at each enable.
 */
#include "garage/SkinModeRote.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SkinModeRote::OnEnable() { quaternionInit = transform()->localRotation(); }

void SkinModeRote::Update() {
    transform()->SetLocalRotation(transform()->localRotation() * engine::Quaternion::Euler(0, turnSpeed * engine::Time::deltaTime(), 0));
}

void SkinModeRote::OnDisable() { transform()->SetLocalRotation(quaternionInit); }
