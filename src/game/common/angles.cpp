/*
 * Measures the direction between two points as a full-circle angle in degrees.
 */
#include "game/common/angles.h"

#include <cmath>

namespace quiver::game {

float GetAngle(const engine::Vec2& cen, const engine::Vec2& pt) {
    float angle = std::atan2(pt.y - cen.y, pt.x - cen.x) * kDegreesPerRadian;
    // atan2 is negative below the centre: straight down gives -90, which becomes 270.
    if (pt.y < cen.y) {
        angle += 360.0f;
    }
    return angle;
}

}  // namespace quiver::game
