/*
 * Steps particle emitters by hand-picked time spans and checks the surviving particles against
 * simple arithmetic. Particles come from a burst or from continuous play, and Simulate then moves,
 * ages and retires them. The last test turns them into camera-facing quads.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/ParticleEmitter.h"

using namespace engine;

namespace {

TEST(ParticleEmitter, BurstParticlesMoveFadeShrinkAndRetire) {
    ParticleSettings s;
    s.lifetime = 1.0f;
    s.speed = 2.0f;
    s.spreadAngle = 0;  // straight along the direction
    s.startSize = 1.0f;
    s.endSize = 0.0f;
    s.startColor = Color::red();
    s.endColor = Color::red().WithAlpha(0);
    ParticleEmitter e(s);
    e.position = {1, 0, 0};
    e.direction = Vector3::forward();
    e.Burst(10);
    ASSERT_EQ(e.AliveCount(), 10u);
    e.Simulate(0.5f);
    // Half a second at speed 2 moves each particle 1 unit along z from (1,0,0). That is also half
    // the lifetime, so size and alpha are halfway from 1 to 0.
    for (const auto& p : e.Particles()) {
        EXPECT_NEAR(p.position.x, 1, 1e-4f);
        EXPECT_NEAR(p.position.z, 1, 1e-4f);
        EXPECT_NEAR(e.SizeAt(p), 0.5f, 1e-4f);
        EXPECT_NEAR(e.ColorAt(p).a, 0.5f, 1e-4f);
    }
    // The total age is now 1.1 seconds, past the lifetime of 1.
    e.Simulate(0.6f);
    EXPECT_EQ(e.AliveCount(), 0u);
}

TEST(ParticleEmitter, ContinuousEmissionFollowsTheRateAndStops) {
    ParticleSettings s;
    s.rate = 20;
    s.lifetime = 10;
    ParticleEmitter e(s);
    e.Play();
    // Each step earns only 20 / 60, a third of a particle, so the fraction has to carry over
    // between steps or nothing would be emitted.
    for (int i = 0; i < 60; ++i) e.Simulate(1.0f / 60);
    EXPECT_NEAR(double(e.AliveCount()), 20.0, 1.0);
    e.Stop();
    // The 10 second lifetime keeps the existing particles alive, so an unchanged count means no
    // new ones appeared.
    e.Simulate(1);
    EXPECT_NEAR(double(e.AliveCount()), 20.0, 1.0);
}

TEST(ParticleEmitter, PoolIsCappedAndHitchesDoNotFloodIt) {
    ParticleSettings s;
    s.rate = 1000;
    s.lifetime = 100;
    s.maxParticles = 50;
    ParticleEmitter e(s);
    e.Burst(80);
    EXPECT_EQ(e.AliveCount(), 50u);
    e.Play();
    // At 1000 per second this step would owe 60000 particles. The first 50 live for 100 seconds,
    // so the pool is still full afterwards.
    e.Simulate(60.0f);  // a one-minute stall
    EXPECT_EQ(e.AliveCount(), 50u);
    e.Simulate(-1.0f);
    EXPECT_EQ(e.AliveCount(), 50u);
}

TEST(ParticleEmitter, ConeKeepsDirectionsWithinTheSpread) {
    ParticleSettings s;
    s.spreadAngle = 20;
    s.speed = 1;
    ParticleEmitter e(s, 7);
    e.direction = Vector3::up();
    e.Burst(200);
    // The spread is measured from the axis to the edge of the cone, not across it; the extra 0.01
    // absorbs rounding.
    for (const auto& p : e.Particles()) EXPECT_LE(Vector3::Angle(p.velocity, Vector3::up()), 20.01f);
}

TEST(ParticleEmitter, BillboardsFaceTheCamera) {
    ParticleEmitter e;
    e.Burst(3);
    // A camera turned 90 degrees about y: its view matrix's rows give right and up in world space.
    Matrix4x4 camera = Matrix4x4::TRS({0, 0, -5}, Quaternion::Euler(0, 90, 0), Vector3::one());
    Mesh m;
    e.BuildBillboards(m, camera.inverse());
    ASSERT_EQ(m.VertexCount(), 12u);
    ASSERT_TRUE(m.IsValid());
    // The camera looks along +x after the turn, so every quad must face -x. Three particles with
    // four corners each give the 12 vertices.
    Vector3 toCamera = -(Quaternion::Euler(0, 90, 0) * Vector3::forward());
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        Vector3 face = Vector3::Cross(b - a, c - a).normalized();
        EXPECT_NEAR(Vector3::Dot(face, toCamera), 1.0f, 1e-3f);
    }
}

}  // namespace
