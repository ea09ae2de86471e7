#include "engine/core/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {
// The Mersenne Twister's output is fixed by the language standard; the distributions are not,
// so the draws below map its 32-bit words to ranges themselves and a seed gives the same game
// on every toolchain.
std::mt19937& Engine() {
    static std::mt19937 e(std::random_device{}());
    return e;
}
uint32_t NextBits() { return uint32_t(Engine()()); }
}  // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The span (at most 2^32 - 1) scaled by a 32-bit word: [0, span), no division, 64-bit safe.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    uint64_t offset = (uint64_t(NextBits()) * span) >> 32;
    return int(int64_t(min) + int64_t(offset));
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    double t = double(NextBits()) / 4294967295.0;  // both ends reachable
    float v = float(double(min) + (double(max) - double(min)) * t);
    return std::clamp(v, min, max);
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace engine
