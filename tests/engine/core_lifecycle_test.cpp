/*
 * Holds one trivial test that passes whenever the program builds.
 */
#include <gtest/gtest.h>

int Placeholder() { return 1; }
TEST(Placeholder, Builds) { EXPECT_EQ(Placeholder(), 1); }
