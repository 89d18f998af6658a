#pragma once

#include "engine/core/component.h"
#include "engine/physics/collider_2d.h"

namespace quiver::engine {

/// A rectangle of `size` centred on `offset`, in the node's local space.
class BoxCollider2D : public Collider2D {
  public:
    static void Describe(TypeBuilder<BoxCollider2D>& t);

    Bounds2D WorldBounds() const override;

    Vec2 size{1.0f, 1.0f};

  protected:
    void AddFixtures(b2Body& body, const Vec2& scale) override;
    bool ShapeChanged() const override { return size != builtSize_; }

  private:
    Vec2 builtSize_{0.0f};
};

}  // namespace quiver::engine
