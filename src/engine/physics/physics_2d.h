#pragma once

#include <vector>

#include "engine/math/types.h"
#include "engine/physics/bounds_2d.h"
#include "engine/physics/colliders_near.h"
#include "engine/physics/raycast_hit_2d.h"

namespace quiver::engine {

class Collider2D;

/// 2D physics queries on the active scene (SceneManager::ActiveScene()).
class Physics2D {
  public:
    /// The closest collider on the ray from `origin` along `direction` over `length` world
    /// units; a ray that starts inside a collider hits it at its start. No hit without an
    /// active scene, with a zero direction or with a length of 0 or less.
    static RaycastHit2D Raycast(const Vec2& origin, const Vec2& direction, float length);
    /// Whether Raycast with the same arguments hits anything, at less cost.
    static bool RaycastHitsAny(const Vec2& origin, const Vec2& direction, float length);
    /// The colliders that reach into `area`, for many short rays inside it at once.
    static CollidersNear CollidersIn(const Bounds2D& area);
    /// Fills `out` with every live collider of the active scene, in scene order.
    static void AllColliders(std::vector<Collider2D*>& out);
};

}  // namespace quiver::engine
