/*
 * Drives an emitter from a component: settings, position and forward axis are copied in before
 * particles are spawned or simulated, so edits to settings take effect at the next update.
 * playing_ outlasts emission; it drops once the emitter has stopped and its last particle is gone,
 * or at once on a clearing stop.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SceneRegistry.h"

namespace engine {

ParticleSystem::ParticleSystem() : emitter_(ParticleSettings{}, 1) {}

void ParticleSystem::Follow() {
    emitter_.settings = settings;
    emitter_.position = transform()->position();
    emitter_.direction = transform()->forward();
}

void ParticleSystem::Play() {
    Follow();
    playing_ = true;
    elapsed_ = 0;
    if (burstCount > 0) emitter_.Burst(burstCount);
    // Without a rate the emitter is not started here, so a burst-only system ends when its
    // particles die, and Update does not count its duration.
    if (settings.rate > 0) emitter_.Play();
}

void ParticleSystem::Stop(bool clear) {
    emitter_.Stop();
    if (clear) emitter_.Clear();
    if (clear || emitter_.AliveCount() == 0) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    Follow();
    emitter_.Burst(count);
}

void ParticleSystem::OnEnable() {
    SceneRegistry<ParticleSystem>::Add(this);
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Update() {
    Follow();
    float dt = Time::deltaTime();
    if (emitter_.Playing() && duration > 0) {
        elapsed_ += dt;
        if (elapsed_ >= duration) {
            if (loop) {
                elapsed_ = 0;
                if (burstCount > 0) emitter_.Burst(burstCount);
            } else {
                emitter_.Stop();
            }
        }
    }
    emitter_.Simulate(dt);
    if (playing_ && !emitter_.Playing() && emitter_.AliveCount() == 0) playing_ = false;
}

std::vector<ParticleSystem*> ParticleSystem::All() { return SceneRegistry<ParticleSystem>::Live(); }

}  // namespace engine
