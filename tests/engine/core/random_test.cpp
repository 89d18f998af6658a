/*
 * Pins down integer ranges, with the lower bound included and the upper one left out, and the
 * repeatability of a seeded sequence.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace quiver::engine {
namespace {

TEST(RandomTest, IntegerRangeIsHalfOpenAndCoversEveryValue) {
    Random::Seed(7);
    std::set<int> seen;
    // With a fixed seed the outcome is the same each run, and 1000 draws leave ample room for
    // three values to turn up.
    for (int i = 0; i < 1000; ++i) {
        const int r = Random::Range(1, 4);
        ASSERT_GE(r, 1);
        ASSERT_LT(r, 4);
        seen.insert(r);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(RandomTest, EmptyOrReversedRangeGivesTheLowerBound) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST(RandomTest, SameSeedRepeatsTheSequence) {
    Random::Seed(42);
    const int a = Random::Range(0, 1000000);
    const float b = Random::Value();
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Value(), b);
}

}  // namespace
}  // namespace quiver::engine
