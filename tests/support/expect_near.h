/*
 * Compares vectors component by component within a tolerance, for results that rounding keeps from
 * being exact.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/types.h"

namespace quiver::testing {

// An absolute margin, the same for large and small values; callers may pass their own.
inline constexpr float kVectorTolerance = 1e-4f;

/// Each component within `tolerance` of the expected one.
inline void ExpectNear(const engine::Vec2& actual, const engine::Vec2& expected,
                       float tolerance = kVectorTolerance) {
    // EXPECT rather than ASSERT, so one failing component does not hide the others.
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected,
                       float tolerance = kVectorTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace quiver::testing
