#pragma once

#include "engine/math/types.h"

namespace quiver::engine {

class Collider2D;
class Node;

/// What a 2D ray found. The pointers are valid until the scene next changes (read them in the
/// frame of the cast).
struct RaycastHit2D {
    /// The closest collider on the ray, or nullptr when nothing was hit.
    Collider2D* collider = nullptr;
    /// The collider's node, or nullptr when nothing was hit.
    Node* node = nullptr;
    /// Where the ray met the collider; the ray's start when it starts inside.
    Vec2 point{0.0f};
    /// The surface normal there; against the ray when it starts inside.
    Vec2 normal{0.0f};
    /// World units from the ray's start to `point`.
    float distance = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace quiver::engine
