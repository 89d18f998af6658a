#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/math/types.h"
#include "engine/physics/bounds_2d.h"

struct b2FixtureProxy;

namespace quiver::engine {

class PhysicsWorld2D;

/// The colliders of a world that reach into one box, looked up once, so that many short rays
/// inside the box (a pool of bullets looking ahead) each test only those few shapes. Every ray
/// answers exactly as PhysicsWorld2D::RaycastHitsAny does; a ray that leaves the box, a box
/// or a collider in it reaching past kReach, and any ray after a collider came, went, moved or
/// changed shape are cast through the world in full. Allocates nothing. Meant for the moment it is
/// made in: it keeps pointers into the world.
class CollidersNear {
  public:
    /// As many colliders as it keeps; a box that more reach into casts every ray in full.
    static constexpr std::size_t kMaxKept = 16;
    /// Farthest the box and its colliders may reach from the origin along either axis for it to
    /// keep them.
    static constexpr float kReach = 10000.0f;

    /// The colliders of `world` (none when nullptr) that reach into `area`.
    CollidersNear(PhysicsWorld2D* world, const Bounds2D& area);

    /// Whether the ray from `origin` along `direction` over `length` world units hits any
    /// collider, as PhysicsWorld2D::RaycastHitsAny answers it.
    bool RaycastHitsAny(const Vec2& origin, const Vec2& direction, float length);

  private:
    /// Whether `point` lies in the area at least `margin` from its edges.
    bool Holds(const Vec2& point, float margin) const;

    PhysicsWorld2D* world_;
    Bounds2D area_;
    bool kept_ = false;
    std::uint64_t revision_ = 0;
    std::array<const b2FixtureProxy*, kMaxKept> near_{};
    /// Their boxes as Box2D keeps them, grown on every side.
    std::array<Bounds2D, kMaxKept> nearBoxes_{};
    std::size_t nearCount_ = 0;
};

}  // namespace quiver::engine
