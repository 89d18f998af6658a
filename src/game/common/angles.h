#pragma once

#include "engine/math/types.h"

namespace quiver::game {

/// Degrees in one radian, as the game has always rounded it.
inline constexpr float kDegreesPerRadian = 57.29578f;

/// Degrees of the direction from `cen` to `pt`, counter-clockwise from +x, in [0, 360).
float GetAngle(const engine::Vec2& cen, const engine::Vec2& pt);

}  // namespace quiver::game
