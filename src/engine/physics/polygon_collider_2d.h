#pragma once

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/collider_2d.h"

namespace quiver::engine {

/// A polygon outline of `points` (shifted by `offset`) in the node's local space. Any simple
/// polygon works, convex or not, of any number of points: a convex outline of up to eight points
/// is one Box2D polygon, anything else is cut into triangles by ear clipping. Raycasts and
/// containment only ever meet the outer edges, so the cuts inside do not show.
class PolygonCollider2D : public Collider2D {
  public:
    static void Describe(TypeBuilder<PolygonCollider2D>& t);

    Bounds2D WorldBounds() const override;

    std::size_t PointCount() const { return points.size(); }
    /// Outline point `index` in world space (depth dropped).
    Vec2 WorldPoint(std::size_t index) const;
    /// The whole outline in world space, in order.
    void WorldPoints(std::vector<Vec2>& out) const;

    std::vector<Vec2> points;

  protected:
    void AddFixtures(b2Body& body, const Vec2& scale) override;
    bool ShapeChanged() const override { return points != builtPoints_; }

  private:
    bool AddConvexPiece(b2Body& body, std::span<const Vec2> piece);
    void AddTriangles(b2Body& body);

    std::vector<Vec2> builtPoints_;
    // Scratch of the last rebuild, kept so rebuilds after the first do not allocate.
    std::vector<Vec2> scaled_;
    std::vector<int> ring_;
    std::vector<int> triangles_;
    bool warned_ = false;
};

}  // namespace quiver::engine
