/*
 * Simulates a capped pool of particles and turns it into quads for a camera. Simulate ages, moves
 * and removes the old ones before it spawns new ones, so a fresh particle starts at age 0 in its
 * spawn place. Play and Stop only gate that continuous spawning; Burst adds particles regardless.
 * Both ways end in Spawn, which reads the current position, direction and settings, so these must
 * be set first.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace engine {

// A zero state would stay zero through the xorshift steps, so seed 0 becomes 1.
ParticleEmitter::ParticleEmitter(const ParticleSettings& s, uint32_t seed) : settings(s), rng_(seed ? seed : 1) {}

float ParticleEmitter::Next01() {
    // xorshift32: particles need no shared, seedable game random.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(rng_ >> 8) / float(1u << 24);
}

void ParticleEmitter::Spawn() {
    const ParticleSettings& s = settings;
    if (s.maxParticles <= 0) return;
    Particle p;
    p.position = position;
    // The floor keeps age / lifetime in SizeAt and ColorAt from dividing by zero. Lifetime 2 with
    // jitter 0.25 gives 1.5 to 2.5 seconds.
    p.lifetime = std::max(0.001f, s.lifetime * (1 + s.lifetimeJitter * (Next01() * 2 - 1)));
    // A direction inside the cone: pick cos(theta) uniformly between cos(spread) and 1.
    float spread = Mathf::Clamp(s.spreadAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
    float cosT = 1 - Next01() * (1 - std::cos(spread));
    float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    float phi = Next01() * 2 * Mathf::PI;
    Vector3 d = direction.sqrMagnitude() > 0 ? direction.normalized() : Vector3::up();
    // The cross product with up shrinks to nothing as d nears vertical, so a steep direction takes
    // right as its side axis instead.
    Vector3 t = std::fabs(d.y) < 0.99f ? Vector3::Cross(d, Vector3::up()).normalized() : Vector3::right();
    Vector3 b = Vector3::Cross(d, t);
    Vector3 dir = d * cosT + (t * std::cos(phi) + b * std::sin(phi)) * sinT;
    p.velocity = dir * (s.speed * (1 + s.speedJitter * (Next01() * 2 - 1)));
    if (int(particles_.size()) < s.maxParticles) {
        particles_.push_back(p);
    } else {
        // A full pool overwrites its slots in turn; the modulo keeps the index valid if the pool
        // has become smaller since.
        particles_[nextReplace_ % particles_.size()] = p;
        nextReplace_ = (nextReplace_ + 1) % particles_.size();
    }
}

void ParticleEmitter::Burst(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::Simulate(float dt) {
    // The negated test also turns NaN into 0.
    if (!(dt > 0)) dt = 0;
    // Drag 0.5 over 0.1 s keeps 0.95 of the velocity; the floor stops a long step from reversing
    // it.
    float keep = std::max(0.0f, 1 - settings.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + settings.gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (nextReplace_ >= particles_.size()) nextReplace_ = 0;
    if (playing_ && settings.rate > 0) {
        // Fractions carry over: rate 30 at 0.05 s adds 1.5, so one particle spawns now and 0.5
        // waits for the next step.
        emitDebt_ += settings.rate * dt;
        int n = int(emitDebt_);
        // The whole part leaves the debt even when the cap spawns fewer, so a hitch is not made up
        // later.
        emitDebt_ -= float(n);
        // A long hitch must not flood the pool in one step.
        Burst(std::min(n, std::max(settings.maxParticles, 0)));
    }
}

float ParticleEmitter::SizeAt(const Particle& p) const {
    return Mathf::Lerp(settings.startSize, settings.endSize, p.age / p.lifetime);
}

Color ParticleEmitter::ColorAt(const Particle& p) const {
    return Color::Lerp(settings.startColor, settings.endColor, p.age / p.lifetime);
}

void ParticleEmitter::BuildBillboards(Mesh& mesh, const Matrix4x4& view) const {
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.uvs.clear();
    mesh.colors.clear();
    mesh.indices.clear();
    // The camera's right and up in world space are the first two rows of the view matrix.
    Vector3 right = Vector3(view.at(0, 0), view.at(0, 1), view.at(0, 2)).normalized();
    Vector3 up = Vector3(view.at(1, 0), view.at(1, 1), view.at(1, 2)).normalized();
    Vector3 facing = Vector3::Cross(up, right);  // towards the camera
    for (const Particle& p : particles_) {
        float h = SizeAt(p) * 0.5f;
        if (h <= 0) continue;
        Color c = ColorAt(p);
        uint32_t base = uint32_t(mesh.positions.size());
        const Vector3 corners[4] = {p.position - right * h - up * h, p.position - right * h + up * h,
                                    p.position + right * h + up * h, p.position + right * h - up * h};
        const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            mesh.positions.push_back(corners[i]);
            mesh.normals.push_back(facing);
            mesh.uvs.push_back(uv[i]);
            mesh.colors.push_back(c);
        }
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.MarkChanged();
}

}  // namespace engine
