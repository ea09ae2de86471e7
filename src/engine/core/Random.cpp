#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Engine() {
    static std::mt19937 e(std::random_device{}());
    return e;
}
}  // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // 64-bit span: max - min may not fit in an int
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    std::uniform_int_distribution<uint64_t> d(0, span - 1);
    return int(int64_t(min) + int64_t(d(Engine())));
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    float t = float(Engine()() / double(std::mt19937::max()));
    return min + (max - min) * t;
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace engine
