#pragma once
// A headless world stepped at a fixed 1/60 s with a fixed seed.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

class WorldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    WorldTest() { engine::Random::InitState(1); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    // Steps until at least s seconds of game time have passed.
    void Seconds(double s) {
        double end = engine::Time::time() + s - 1e-9;
        while (engine::Time::time() < end) world.Frame(kFrame);
    }

    engine::World world;
};
