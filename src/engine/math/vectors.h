#pragma once

#include "engine/math/types.h"

namespace quiver::engine {

/// Lengths at or below this count as zero when normalising.
inline constexpr float kUnitVectorEpsilon = 0.00001f;

/// v divided by its length, or the zero vector when the length is kUnitVectorEpsilon or less.
Vec2 UnitVector(const Vec2& v);
Vec3 UnitVector(const Vec3& v);

}  // namespace quiver::engine
