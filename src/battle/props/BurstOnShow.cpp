/*
 * Plays the object's own particle systems once per showing, from the first Update.
 */
#include "battle/props/BurstOnShow.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void BurstOnShow::Update() {
    if (!pending_) return;
    pending_ = false;
    for (auto* ps : gameObject()->GetComponents<engine::ParticleSystem>()) ps->Play();
}
