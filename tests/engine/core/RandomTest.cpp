// The shared random source: the same draws for a seed on every toolchain, and its ranges.
#include <limits>
#include <vector>

#include "support/WorldFixture.h"

using namespace engine;

TEST(RandomSource, FirstDrawsOfASeedArePinned) {
    Random::InitState(12345);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(Random::Range(0, 100));
    std::vector<float> floats;
    for (int i = 0; i < 3; ++i) floats.push_back(Random::Range(-1.0f, 1.0f));
    // Worked out by hand from the generator's published recurrence, not read back from a run.
    EXPECT_EQ(ints, (std::vector<int>{92, 89, 31, 13, 18, 3}));
    ASSERT_EQ(floats.size(), 3u);
    EXPECT_FLOAT_EQ(floats[0], -0.59087944f);
    EXPECT_FLOAT_EQ(floats[1], 0.652872264f);
    EXPECT_FLOAT_EQ(floats[2], 0.13545005f);
}

TEST(RandomSource, IntRangeExcludesTheTopAndFloatRangeIncludesBothEnds) {
    Random::InitState(7);
    bool sawMin = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawMin |= v == 3;
        sawTop |= v == 6;
        float f = Random::Range(2.0f, 2.5f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_TRUE(sawMin && sawTop);
    struct Case { int min, max, expect; };
    for (Case c : {Case{5, 5, 5}, {9, 2, 9}, {-3, -2, -3}}) EXPECT_EQ(Random::Range(c.min, c.max), c.expect);
    int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}
