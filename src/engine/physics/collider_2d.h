#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/physics/bounds_2d.h"
#include "engine/physics/transform_2d.h"

class b2Body;
class b2Shape;

namespace quiver::engine {

class PhysicsWorld2D;

/// Base of the 2D colliders. While live, its shape is a static body in its scene's
/// PhysicsWorld2D at its node's position, rotation about z and scale. The body is brought up to
/// date by the world just before each query, so a collider that never moves costs nothing per
/// tick.
class Collider2D : public Component {
  public:
    Collider2D() = default;
    /// Copies take the shape fields, never the body.
    Collider2D(const Collider2D& other) : Component(other), offset(other.offset) {}
    ~Collider2D() override;

    void OnEnable() override;
    void OnDisable() override;

    /// The node's pose as the physics sees it.
    Transform2D WorldTransform() const;
    /// The world axis-aligned box of the shape where its node is now.
    virtual Bounds2D WorldBounds() const = 0;

    /// Shift of the shape's centre in the node's local space.
    Vec2 offset{0.0f};

  protected:
    /// Adds the shape's fixtures to `body`, whose frame is the node's position and rotation;
    /// `scale` is the node's scale. Remembers the fields it built from for ShapeChanged.
    virtual void AddFixtures(b2Body& body, const Vec2& scale) = 0;
    /// True when the shape fields differ from those of the last AddFixtures.
    virtual bool ShapeChanged() const = 0;
    /// Adds one fixture owned by this collider.
    void AddFixture(b2Body& body, const b2Shape& shape);

  private:
    friend class PhysicsWorld2D;

    /// Brings the body up to the node's transform and the shape fields; true when anything
    /// changed in the world.
    bool Sync();
    void Rebuild(const Transform2D& pose);
    void DestroyBody();
    /// Called when the world goes first (it owns the body).
    void ForgetWorld();

    PhysicsWorld2D* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::uint64_t syncedStamp_ = 0;
    Vec2 builtScale_{0.0f};
    Vec2 builtOffset_{0.0f};
};

}  // namespace quiver::engine
