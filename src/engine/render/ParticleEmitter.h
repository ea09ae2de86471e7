#pragma once
// Backend particles: a pool of points simulated in world space and drawn as camera-facing quads
// (RenderDevice::DrawParticles). The component that follows a transform sets `position` (and
// `direction`) each frame before Simulate.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

namespace engine {

class Mesh;

struct ParticleSettings {
    float lifetime = 1.0f;            // seconds
    float lifetimeJitter = 0.0f;      // +- fraction of lifetime (0..1)
    float speed = 2.0f;               // start speed, world units per second
    float speedJitter = 0.0f;         // +- fraction of speed (0..1)
    float spreadAngle = 180.0f;       // cone half angle around direction in degrees (180: all around)
    Vector3 gravity{0, 0, 0};         // added to velocity each second
    float drag = 0.0f;                // fraction of velocity lost per second
    float startSize = 0.3f, endSize = 0.0f;              // quad side over life, linear
    Color startColor = Color::white(), endColor = Color::white().WithAlpha(0);  // over life, linear
    float rate = 0.0f;                // particles per second while Playing()
    int maxParticles = 256;           // oldest are replaced past this
};

class ParticleEmitter {
public:
    struct Particle {
        Vector3 position, velocity;
        float age = 0, lifetime = 1;
    };

    explicit ParticleEmitter(const ParticleSettings& settings = {}, uint32_t seed = 1);

    ParticleSettings settings;
    Vector3 position = Vector3::zero();
    Vector3 direction = Vector3::up();

    // Spawns count particles at once (sparks, a splash).
    void Burst(int count);
    // Continuous emission at settings.rate.
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool Playing() const { return playing_; }
    void Clear() { particles_.clear(); }

    // Ages, moves and retires particles, then emits for this step. Negative dt is taken as 0.
    void Simulate(float dt);

    size_t AliveCount() const { return particles_.size(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    float SizeAt(const Particle& p) const;
    Color ColorAt(const Particle& p) const;

    // Fills mesh with one quad per particle facing the camera of `view`, with vertex colours.
    void BuildBillboards(Mesh& mesh, const Matrix4x4& view) const;

private:
    void Spawn();
    float Next01();

    std::vector<Particle> particles_;
    size_t nextReplace_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
    uint32_t rng_;
};

}  // namespace engine
