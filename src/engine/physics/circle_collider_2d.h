#pragma once

#include "engine/core/component.h"
#include "engine/physics/collider_2d.h"

namespace quiver::engine {

/// A disc of `radius` centred on `offset`, in the node's local space. Under an uneven scale it
/// stays round, with the larger of the two scale factors.
class CircleCollider2D : public Collider2D {
  public:
    static void Describe(TypeBuilder<CircleCollider2D>& t);

    Bounds2D WorldBounds() const override;
    /// The world radius: `radius` times the larger scale factor.
    float WorldRadius() const;

    float radius = 0.5f;

  protected:
    void AddFixtures(b2Body& body, const Vec2& scale) override;
    bool ShapeChanged() const override { return radius != builtRadius_; }

  private:
    static float ScaledRadius(float radius, const Vec2& scale);

    float builtRadius_ = 0.0f;
};

}  // namespace quiver::engine
