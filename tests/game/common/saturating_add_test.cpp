/*
 * Checks that SaturatingAdd stops at the nearer end of the 32-bit range and adds exactly inside
 * it.
 */
#include "game/common/saturating_add.h"

#include <gtest/gtest.h>

namespace quiver::game {
namespace {

TEST(SaturatingAddTest, StopsAtTheEndsOfTheRange) {
    // The minimum is spelled -2147483647 - 1 because 2147483648 does not fit an int.
    const struct {
        std::int32_t a;
        std::int32_t b;
        std::int32_t sum;
    } cases[] = {
        {2, 3, 5},
        {2147483647, 1, 2147483647},
        {2147483600, 100, 2147483647},
        {-2147483647 - 1, -1, -2147483647 - 1},
        {2147483647, -2147483647 - 1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    }
}

}  // namespace
}  // namespace quiver::game
