#pragma once

#include "engine/math/types.h"

namespace quiver::engine {

class Node;

/// Both coordinates are finite numbers.
bool IsFinite(const Vec2& v);

/// A node's pose as the 2D physics sees it: its world position and scale in the x-y plane and
/// its rotation about z. Any tilt about x or y is ignored.
struct Transform2D {
    Vec2 position{0.0f};
    /// Radians, counter-clockwise as seen from the camera (+x toward +y).
    float angle = 0.0f;
    Vec2 scale{1.0f};

    static Transform2D Of(const Node& node);

    /// A point of the node's local space in world space: scaled, rotated, then moved.
    Vec2 Apply(const Vec2& local) const;
    bool IsFinite() const;

    bool operator==(const Transform2D&) const = default;
};

}  // namespace quiver::engine
