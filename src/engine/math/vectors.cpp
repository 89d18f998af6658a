/*
 * Normalises 2D and 3D vectors; the length is compared before dividing, so a NaN length also gives
 * zero.
 */
#include "engine/math/vectors.h"

namespace quiver::engine {

Vec2 UnitVector(const Vec2& v) {
    const float length = glm::length(v);
    return length > kUnitVectorEpsilon ? v / length : Vec2(0.0f);
}

Vec3 UnitVector(const Vec3& v) {
    const float length = glm::length(v);
    return length > kUnitVectorEpsilon ? v / length : Vec3(0.0f);
}

}  // namespace quiver::engine
