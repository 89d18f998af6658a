#pragma once

#include <glm/common.hpp>

#include "engine/math/types.h"

namespace quiver::engine {

/// An axis-aligned box in the play field, in world units.
struct Bounds2D {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    /// The box of the single point `p`.
    static Bounds2D At(const Vec2& p) { return {p, p}; }

    Vec2 Center() const { return (min + max) * 0.5f; }
    /// Half the size on each axis, never negative.
    Vec2 Extents() const { return (max - min) * 0.5f; }
    Vec2 Size() const { return max - min; }

    /// Grows the box to take in `p`.
    void Encapsulate(const Vec2& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }

    bool operator==(const Bounds2D&) const = default;
};

}  // namespace quiver::engine
