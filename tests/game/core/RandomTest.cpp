/*
 * Checks two helpers that take their numbers from the engine's one shared random source: a range
 * that draws between two bounds and a buffer that replays a fixed run of numbers. Most tests seed
 * the source, draw the expected numbers directly, seed it again with the same number and then let
 * the helper draw. This works only if the helper makes exactly the expected draws in the same
 * order, so one extra draw inside it would break the comparison.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/core/FloatRange.h"
#include "game/core/MyRandom.h"

using Kestrum::Core::Random::FloatRange;

TEST(FloatRange, DrawsBetweenTheBoundsWhicheverOrder) {
    for (FloatRange r : {FloatRange{3, 1}, FloatRange{1, 3}, FloatRange{-2, 0.5f}}) {
        float lo = std::min(r.Min, r.Max), hi = std::max(r.Min, r.Max);
        std::set<int> buckets;
        for (int i = 0; i < 2000; ++i) {
            float v = r.GetRandomValue();
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            // The position within the range is scaled to the quarters 0 to 3. Only a draw of
            // exactly the upper bound gives 4, so a fifth bucket is possible and the check asks
            // for at least four.
            buckets.insert(static_cast<int>((v - lo) / (hi - lo) * 4));
        }
        EXPECT_GE(buckets.size(), 4u) << "values should spread over the whole range";
    }
}

TEST(FloatRange, EqualBoundsUseNoRandomNumber) {
    engine::Random::InitState(7);
    auto before = engine::Random::state();
    FloatRange r{2, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.GetRandomValue(), 2.0f);
    // An unchanged state shows that equal bounds skip the draw, so such a range does not shift the
    // numbers that others get from the shared source.
    EXPECT_TRUE(engine::Random::state() == before);
}

TEST(FloatRange, MatchesTheSharedSourceForTheSameSeed) {
    engine::Random::InitState(11);
    float expected = engine::Random::Range(1.0f, 3.0f);
    engine::Random::InitState(11);
    // The bounds are given in reverse, yet the result equals a draw from 1 to 3, so they are put
    // in order before the draw and not mirrored after it.
    EXPECT_EQ((FloatRange{3, 1}.GetRandomValue()), expected);
}

TEST(MyRandom, BufferHoldsTheSharedSequenceAndRepeatsAfter257) {
    engine::Random::InitState(42);
    std::vector<float> expected;
    for (int i = 0; i < 257; ++i) expected.push_back(engine::Random::value());
    engine::Random::InitState(42);
    MyRandom r;
    r.Init();
    for (int i = 0; i < 257; ++i) ASSERT_EQ(r.Value(), expected[static_cast<size_t>(i)]) << "read " << i;
    EXPECT_EQ(r.Value(), expected[0]) << "the 258th read starts over";
    EXPECT_EQ(r.Value(), expected[1]);
}

TEST(MyRandom, InitRewindsAndRefills) {
    MyRandom r;
    r.Init();
    float first = r.Value();
    r.Value();
    r.Init();
    EXPECT_NE(r.Value(), first) << "a second Init draws new numbers from the shared source";
}

TEST(MyRandom, ReadBeforeInitFillsTheBufferInsteadOfCrashing) {
    std::vector<std::string> lines;
    engine::Debug::SetSink([&](engine::LogLevel, const std::string& m) { lines.push_back(m); });
    engine::Random::InitState(5);
    float expected = engine::Random::value();
    engine::Random::InitState(5);
    MyRandom r;
    // The first read fills the buffer by itself, so it returns the same first number that an
    // earlier Init would have given.
    EXPECT_EQ(r.Value(), expected);
    EXPECT_TRUE(r.IsInitialized());
    // The sink refers to the local list and must be removed before that list goes away. It is done
    // ahead of the ASSERT, which could leave the test early.
    engine::Debug::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("before Init"), std::string::npos);
}
