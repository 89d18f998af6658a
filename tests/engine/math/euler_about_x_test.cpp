/*
 * Sweeps x from -720 to 720 degrees for several fixed y and z pairs, and requires EulerAboutX to
 * match EulerToQuat exactly at each step.
 */
#include <gtest/gtest.h>

#include "engine/math/euler_about_x.h"
#include "engine/math/rotation.h"

namespace quiver::engine {
namespace {

TEST(EulerAboutXTest, GivesEulerToQuatsQuaternionsBitForBit) {
    const Vec2 fixed[] = {{90, -90}, {0, 0}, {-37.5f, 410}, {180, 1e-7f}, {1e6f, -3}};
    for (const Vec2& yz : fixed) {
        const EulerAboutX turn(yz.x, yz.y);
        for (float x = -720.0f; x <= 720.0f; x += 0.37f) {
            const Quat expected = EulerToQuat(Vec3(x, yz.x, yz.y));
            const Quat got = turn(x);
            // Compared with ==, not a tolerance; the first mismatch ends the test and prints its
            // angles.
            ASSERT_TRUE(got.w == expected.w && got.x == expected.x && got.y == expected.y &&
                        got.z == expected.z)
                << "x " << x << " y " << yz.x << " z " << yz.y;
        }
    }
}

}  // namespace
}  // namespace quiver::engine
