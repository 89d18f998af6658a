/*
 * Builds the Box2D shapes of a polygon outline and gives the same outline in world space.
 * AddFixtures bakes offset and scale into scaled_, tries that as one convex piece, and otherwise
 * hands it to AddTriangles, which sends each triangle through the same AddConvexPiece. The
 * world-space methods start from points again and apply the node's whole pose, so they do not
 * depend on a rebuild having run.
 */
#include "engine/physics/polygon_collider_2d.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/type_registry.h"
#include "engine/physics/polygon_triangulation.h"

namespace quiver::engine {
namespace {

/// Box2D merges corners closer than its slop and gives up on polygons that collapse; a piece
/// whose every triangle is at least that thick is safe.
bool IsThickTriangle(const Vec2& a, const Vec2& b, const Vec2& c) {
    // Twice the area over the longest side is the triangle's smallest height: corners (0,0),
    // (4,0), (0,3) give 12 / 5 = 2.4.
    const float twiceArea = std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    const float longest = std::max({glm::length(b - a), glm::length(c - b), glm::length(a - c)});
    return longest > 0.0f && twiceArea / longest >= b2_linearSlop;
}

// Checks the fan of triangles around piece[0]; five corners make three of them, and one sliver
// rejects the whole piece.
bool IsThickConvex(std::span<const Vec2> piece) {
    for (std::size_t i = 1; i + 1 < piece.size(); ++i) {
        if (!IsThickTriangle(piece[0], piece[i], piece[i + 1])) {
            return false;
        }
    }
    return true;
}

}  // namespace

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& t) {
    t.Field("points", &PolygonCollider2D::points);
    t.Field("offset", &PolygonCollider2D::offset);
}

Vec2 PolygonCollider2D::WorldPoint(std::size_t index) const {
    return WorldTransform().Apply(points[index] + offset);
}

void PolygonCollider2D::WorldPoints(std::vector<Vec2>& out) const {
    const Transform2D pose = WorldTransform();
    out.clear();
    for (const Vec2& point : points) {
        out.push_back(pose.Apply(point + offset));
    }
}

Bounds2D PolygonCollider2D::WorldBounds() const {
    const Transform2D pose = WorldTransform();
    if (points.empty()) {
        return Bounds2D::At(pose.position);
    }
    // Starts from a real corner, as starting from the node's position would stretch the box to a
    // node lying outside its outline.
    Bounds2D bounds = Bounds2D::At(pose.Apply(points[0] + offset));
    for (const Vec2& point : points) {
        bounds.Encapsulate(pose.Apply(point + offset));
    }
    return bounds;
}

// ShapeChanged compares with this copy, so it is taken before the early return below: an outline
// whose scaling overflows counts as built too.
void PolygonCollider2D::AddFixtures(b2Body& body, const Vec2& scale) {
    builtPoints_ = points;
    scaled_.clear();
    for (const Vec2& point : points) {
        scaled_.push_back((point + offset) * scale);
        if (!IsFinite(scaled_.back())) {
            return;
        }
    }
    // The size test must come first, because AddConvexPiece copies into an array of
    // b2_maxPolygonVertices entries without checking.
    const bool oneConvexPiece = scaled_.size() <= static_cast<std::size_t>(b2_maxPolygonVertices) &&
                                IsConvexPolygon(scaled_) && AddConvexPiece(body, scaled_);
    if (!oneConvexPiece) {
        AddTriangles(body);
    }
}

bool PolygonCollider2D::AddConvexPiece(b2Body& body, std::span<const Vec2> piece) {
    if (!IsThickConvex(piece)) {
        return false;
    }
    std::array<b2Vec2, b2_maxPolygonVertices> vertices;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        vertices[i].Set(piece[i].x, piece[i].y);
    }
    b2PolygonShape shape;
    shape.Set(vertices.data(), static_cast<int32>(piece.size()));
    AddFixture(body, shape);
    return true;
}

void PolygonCollider2D::AddTriangles(b2Body& body) {
    const bool simple = TriangulatePolygon(scaled_, ring_, triangles_);
    // One or two points warn as well, once per collider; an empty outline stays silent.
    if (!simple && !warned_ && !points.empty()) {
        warned_ = true;
        Log::Write("PolygonCollider2D on " + node().Path() +
                   ": the outline is not a simple polygon; parts of it do not collide");
    }
    // Triangles found before a failure are still added, and ones too thin for Box2D are skipped.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const std::array<Vec2, 3> triangle = {scaled_[triangles_[i]], scaled_[triangles_[i + 1]],
                                              scaled_[triangles_[i + 2]]};
        AddConvexPiece(body, triangle);
    }
}

}  // namespace quiver::engine
