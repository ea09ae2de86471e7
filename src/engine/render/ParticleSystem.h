#pragma once
// Particles that follow an object: a burst when played, continuous emission at `rate` while
// playing, lifetime, speed, size and colour over life. They emit along the object's forward axis
// (spread by the cone angle) and live in world space, so a moving emitter leaves a trail.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {

class Texture;

class ParticleSystem : public Component {
public:
    ParticleSystem();

    // Lifetime, speed, sizes, colours, gravity, rate and pool size.
    ParticleSettings settings;
    int burstCount = 0;       // particles spawned at once by Play
    float duration = 0;       // seconds of continuous emission per Play; 0 emits until Stop
    bool loop = true;         // with a duration: start over when it ends
    bool playOnEnable = true;
    std::shared_ptr<Texture> texture;  // null draws soft squares of flat colour

    void Play();
    // Stops emitting; live particles fade out on their own unless cleared.
    void Stop(bool clear = false);
    void Emit(int count);
    void Clear() { emitter_.Clear(); }
    // Emitting, or particles still alive from the last Play.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitter_.Playing(); }
    size_t particleCount() const { return emitter_.AliveCount(); }
    const ParticleEmitter& emitter() const { return emitter_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static std::vector<ParticleSystem*> All();

private:
    void Follow();

    ParticleEmitter emitter_;
    bool playing_ = false;
    float elapsed_ = 0;
};

}  // namespace engine
