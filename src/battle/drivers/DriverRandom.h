#pragma once
// A computer driver's own random source: seeded once when the car is made, from the run's
// shared generator and the car's index, so a seeded match repeats and no driver reseeds the
// shared one.
#include <cstdint>
#include <random>

#include "engine/core/Component.h"

class DriverRandom : public engine::Behaviour {
public:
    void Seed(uint32_t runDraw, int carIndex) { gen_.seed(runDraw ^ (0x9E3779B9u * uint32_t(carIndex + 1))); }
    // [min, max): the upper bound is excluded; min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        return min + int(gen_() % uint32_t(max - min));
    }
    // [min, max]: both bounds included.
    float Range(float min, float max) { return min + (max - min) * float(gen_() >> 8) / float((1u << 24) - 1); }
    bool WantsFrameCalls() const override { return false; }

private:
    std::mt19937 gen_{1};
};
