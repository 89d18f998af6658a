#pragma once

#include "engine/math/types.h"

namespace quiver::engine {

/// An axis-aligned rectangle in screen pixels (origin bottom-left, y up).
struct PixelRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    /// Empty rectangles (a node popping in from scale 0) contain nothing.
    bool Contains(Vec2 point) const {
        return max.x > min.x && max.y > min.y && point.x >= min.x && point.x < max.x &&
               point.y >= min.y && point.y < max.y;
    }
};

}  // namespace quiver::engine
