// Random ranges at the extremes of int and float.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/platform/Storage.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// ---- Random -------------------------------------------------------------------------------

struct IntSpan {
    int lo, hi;
};

class RandomExtremeTest : public testing::TestWithParam<IntSpan> {};

TEST_P(RandomExtremeTest, IntRangeStaysInsideAndIsNotBiasedTowardOneEnd) {
    const auto [lo, hi] = GetParam();
    Random::InitState(7);
    const int64_t span = static_cast<int64_t>(hi) - lo;  // negative when reversed
    // The third of the range next to lo: uniform draws land there a third of the time; a plain
    // modulo of a 32-bit draw lands there half the time for spans of 3 * 2^30.
    constexpr int N = 30000;
    int nearLo = 0;
    for (int i = 0; i < N; ++i) {
        int v = Random::Range(lo, hi);
        if (span > 0) {
            ASSERT_GE(v, lo);
            ASSERT_LT(v, hi);
        } else {
            ASSERT_LE(v, lo);
            ASSERT_GT(v, hi);
        }
        int64_t offset = std::llabs(static_cast<int64_t>(v) - lo);
        nearLo += offset < std::llabs(span) / 3;
    }
    EXPECT_NEAR(nearLo / double(N), 1.0 / 3, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Spans, RandomExtremeTest,
                         testing::Values(IntSpan{INT_MIN, INT_MAX}, IntSpan{INT_MAX, INT_MIN},
                                         IntSpan{INT_MIN, 1 << 30},     // span 3 * 2^30
                                         IntSpan{1 << 30, INT_MIN},     // the same, reversed
                                         IntSpan{-(1 << 30), INT_MAX},  // span 3 * 2^30 - 1
                                         IntSpan{0, 3}, IntSpan{3, 0}));

TEST(RandomFloatTest, RangeIsFiniteAcrossTheWholeFloatLine) {
    Random::InitState(3);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Range(-FLT_MAX, FLT_MAX);
        ASSERT_TRUE(std::isfinite(v)) << v;
        sawNegative |= v < 0;
        sawPositive |= v > 0;
        float w = Random::Range(FLT_MAX, -FLT_MAX);
        ASSERT_TRUE(std::isfinite(w)) << w;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomFloatTest, BothEndsAreReachedExactlyAndNeverPassed) {
    // States whose next draw is the largest and the smallest value() can return.
    const Random::State top{0, 1, 2, 0x7FFFF0u}, bottom{0, 1, 2, 0};
    Random::SetState(top);
    ASSERT_EQ(Random::value(), 1.0f);
    Random::SetState(bottom);
    ASSERT_EQ(Random::value(), 0.0f);
    // lo + (hi - lo) * 1 rounds past hi for these.
    struct Ends {
        float lo, hi;
    } cases[] = {{-165.955994f, 994.369629f}, {915.779053f, -176.424255f}, {-FLT_MAX, FLT_MAX}, {1, 1}};
    for (const Ends& e : cases) {
        Random::SetState(top);
        EXPECT_EQ(Random::Range(e.lo, e.hi), e.hi) << e.lo << ".." << e.hi;
        Random::SetState(bottom);
        EXPECT_EQ(Random::Range(e.lo, e.hi), e.lo) << e.lo << ".." << e.hi;
    }
}

}  // namespace
