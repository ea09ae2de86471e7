#pragma once
// The one shared, seedable random source.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // [min, max): the upper bound is excluded; min when the range is empty.
    static int Range(int min, int max);
    // [min, max]: both bounds included.
    static float Range(float min, float max);
    static float value();  // [0, 1]
};

}  // namespace engine
