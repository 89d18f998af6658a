/*
 * Pins down the rotation conventions and the normalising of vectors by turning known vectors and
 * comparing the results; angles are in degrees.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "engine/math/vectors.h"
#include "support/expect_near.h"

namespace quiver::engine {
namespace {

using testing::ExpectNear;

TEST(RotationTest, EulerAppliesZThenXThenY) {
    // (a, 90, -90) turns forward onto (cos a, -sin a, 0): the enemies' facing relies on it.
    for (float a : {0.0f, 30.0f, 90.0f, 135.0f, 250.0f}) {
        // For a = 30: Z leaves forward alone, X tips it to (0, -0.5, 0.866), and Y swings that
        // onto (0.866, -0.5, 0).
        const float r = glm::radians(a);
        ExpectNear(ForwardOf(EulerToQuat({a, 90, -90})), {std::cos(r), -std::sin(r), 0});
    }
    ExpectNear(EulerToQuat({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(EulerToQuat({90, 0, 0}) * Vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(EulerToQuat({0, 0, 90}) * Vec3(1, 0, 0), {0, 1, 0});
}

TEST(RotationTest, EulerRoundTrips) {
    for (const Vec3 angles : {Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(45, 0, 350)}) {
        const Quat q = EulerToQuat(angles);
        const Quat back = EulerToQuat(QuatToEuler(q));
        // q and -q are the same rotation, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
    ExpectNear(QuatToEuler(EulerToQuat({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST(RotationTest, FromToRotationIsTheShortestArc) {
    ExpectNear(FromToRotation({1, 0, 0}, {0, 2, 0}) * Vec3(1, 0, 0), {0, 1, 0});
    // Opposite directions leave the turning axis open, so only the turned vector is checked.
    ExpectNear(FromToRotation({0, 0, 1}, {0, 0, -1}) * Vec3(0, 0, 1), {0, 0, -1});
    const Quat none = FromToRotation({0, 1, 0}, {0, 1, 0});
    EXPECT_NEAR(none.w, 1.0f, 1e-6f);
    ExpectNear(AngleAxis(90, {0, 0, 2}) * Vec3(1, 0, 0), {0, 1, 0});
}

TEST(VectorTest, UnitVectorIsZeroAtOrBelowTheEpsilon) {
    ExpectNear(UnitVector(Vec3(3, 4, 0)), {0.6f, 0.8f, 0});
    // At 0.00001 the result is zero, and at twice that the vector is scaled to full length.
    ExpectNear(UnitVector(Vec3(0.00001f, 0, 0)), {0, 0, 0});
    ExpectNear(UnitVector(Vec3(0.00002f, 0, 0)), {1, 0, 0});
    EXPECT_EQ(UnitVector(Vec2(0, 0)), Vec2(0, 0));
}

}  // namespace
}  // namespace quiver::engine
