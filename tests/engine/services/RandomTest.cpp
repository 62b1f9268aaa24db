/*
 * Pins down the random generator: equal seeds give equal sequences, known seeds give known
 * outputs, and ranges keep to their bounds. Most tests own a RandomState, while one drives the
 * shared source behind Random. Draws advance the state, so results depend on the order and number
 * of calls since seeding. The seeds are fixed, which makes the statistical checks give the same
 * result on each run.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/services/Random.h"
#include "engine/services/RandomState.h"

namespace engine {
namespace {

// Takes the state by reference and moves it on by count draws, so a second call continues the
// sequence instead of repeating it.
std::vector<uint32_t> Draws(RandomState& state, int count) {
    std::vector<uint32_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(state.NextUInt());
    return draws;
}

TEST(RandomTest, ASeedAlwaysGivesTheSameSequence) {
    RandomState first(1234);
    RandomState second(1234);
    RandomState other(1235);
    std::vector<uint32_t> expected = Draws(first, 64);
    EXPECT_EQ(Draws(second, 64), expected);
    EXPECT_NE(Draws(other, 64), expected);

    // This state is already 64 draws in, so Seed has to take it back to the start for the
    // sequences to match.
    second.Seed(1234);
    EXPECT_EQ(Draws(second, 64), expected);
}

// Pinned outputs: a change here breaks every recorded replay, on any platform.
TEST(RandomTest, SequencesArePinned) {
    RandomState zero(0);
    EXPECT_EQ(Draws(zero, 4),
              (std::vector<uint32_t>{3737715805u, 2584255861u, 2876756834u, 3286328325u}));
    RandomState seeded(42);
    std::array<int, 6> dice{};
    // The upper bound is excluded, so 1 and 7 give the six faces 1 to 6.
    for (int& die : dice) die = seeded.Range(1, 7);
    EXPECT_EQ(dice, (std::array<int, 6>{5, 3, 6, 3, 6, 5}));
}

TEST(RandomTest, SharedSourceReplaysAfterInitState) {
    Random::InitState(77);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    float value = Random::Value();
    float ranged = Random::Range(-2.0f, 2.0f);

    // The calls after reseeding must repeat the first half in the same order: twenty ints, one
    // value, one float range. A draw added to one half would shift what follows it.
    Random::InitState(77);
    std::vector<int> second;
    for (int i = 0; i < 20; ++i) second.push_back(Random::Range(0, 1000));
    EXPECT_EQ(second, first);
    EXPECT_EQ(Random::Value(), value);
    EXPECT_EQ(Random::Range(-2.0f, 2.0f), ranged);
}

TEST(RandomTest, IntRangeIsHalfOpen) {
    const struct {
        int min;
        int max;
    } cases[] = {{0, 1},
                 {-3, 3},
                 {5, 8},
                 {INT_MIN, INT_MIN + 2},
                 {INT_MAX - 2, INT_MAX},
                 {INT_MIN, INT_MAX}};
    RandomState state(9);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        bool sawMin = false;
        bool sawLast = false;
        for (int i = 0; i < 2000; ++i) {
            int value = state.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            sawMin |= value == c.min;
            sawLast |= value == c.max - 1;
        }
        // The difference is widened because INT_MAX - INT_MIN does not fit in an int. Both ends
        // must turn up only in small ranges: -3..3 holds six values, -3 to 2, which 2000 draws
        // cover with near certainty, while the full int range would hardly ever hit its ends.
        if (static_cast<int64_t>(c.max) - c.min <= 6) {
            EXPECT_TRUE(sawMin);
            EXPECT_TRUE(sawLast);
        }
    }
}

TEST(RandomTest, EmptyIntRangeGivesTheMinimum) {
    RandomState state(3);
    const struct {
        int min;
        int max;
    } cases[] = {{5, 5}, {7, 3}, {0, INT_MIN}, {INT_MAX, INT_MAX}};
    // A maximum equal to or below the minimum is not an error: {7, 3} gives 7.
    for (const auto& c : cases) EXPECT_EQ(state.Range(c.min, c.max), c.min);
}

TEST(RandomTest, IntRangeIsEvenlySpread) {
    RandomState state(2024);
    std::array<int, 10> counts{};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) ++counts[state.Range(0, 10)];
    // About 10000 hits are expected per value, with 1000 allowed either way. The standard
    // deviation is about 95, so an even generator stays well inside.
    for (int count : counts) EXPECT_NEAR(count, draws / 10, draws / 100);
}

TEST(RandomTest, FloatsStayWithinInclusiveBounds) {
    RandomState state(5);
    const struct {
        float min;
        float max;
    } cases[] = {{0.0f, 1.0f}, {-1.5f, 2.25f}, {3.0f, 3.0f}, {1e-7f, 1e30f}, {2.0f, -2.0f}};
    for (const auto& c : cases) {
        // Reversed bounds are accepted, so {2, -2} is checked against -2 to 2. For {3, 3} the two
        // limits meet and the result must be exactly 3.
        float low = std::min(c.min, c.max);
        float high = std::max(c.min, c.max);
        for (int i = 0; i < 5000; ++i) {
            float value = state.Range(c.min, c.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
    // Starting at the opposite ends lets the draws pull both values outwards. About 100 of the
    // 100000 should fall below 0.001, and as many above 0.999.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        float value = state.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

}  // namespace
}  // namespace engine
