/*
 * Gives a box collider its world bounds and its Box2D polygon.
 */
#include "engine/physics/box_collider_2d.h"

#include <box2d/box2d.h>

#include "engine/core/type_registry.h"

namespace quiver::engine {

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    t.Field("size", &BoxCollider2D::size);
    t.Field("offset", &BoxCollider2D::offset);
}

Bounds2D BoxCollider2D::WorldBounds() const {
    const Transform2D pose = WorldTransform();
    const Vec2 half = glm::abs(size) * 0.5f;
    // All four corners are taken in because a rotated box reaches beyond two opposite ones: a unit
    // square turned 45 degrees is about 1.41 wide.
    Bounds2D bounds = Bounds2D::At(pose.Apply(offset - half));
    bounds.Encapsulate(pose.Apply(offset + Vec2(half.x, -half.y)));
    bounds.Encapsulate(pose.Apply(offset + half));
    bounds.Encapsulate(pose.Apply(offset + Vec2(-half.x, half.y)));
    return bounds;
}

void BoxCollider2D::AddFixtures(b2Body& body, const Vec2& scale) {
    // Recorded before the finite check, so a rejected size does not count as changed at each later
    // sync.
    builtSize_ = size;
    const Vec2 half = glm::abs(size * scale) * 0.5f;
    const Vec2 center = offset * scale;
    if (!IsFinite(half) || !IsFinite(center)) {
        return;
    }
    b2PolygonShape shape;
    shape.SetAsBox(half.x, half.y, b2Vec2(center.x, center.y), 0.0f);
    AddFixture(body, shape);
}

}  // namespace quiver::engine
