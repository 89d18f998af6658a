/*
 * Gives a circle collider its world bounds and its Box2D circle, both sized by ScaledRadius so
 * that they agree.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/type_registry.h"

namespace quiver::engine {

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
    t.Field("radius", &CircleCollider2D::radius);
    t.Field("offset", &CircleCollider2D::offset);
}

float CircleCollider2D::ScaledRadius(float radius, const Vec2& scale) {
    // Absolute values let a mirrored node keep a positive radius: 0.5 under scale (2, -3) gives
    // 1.5.
    return std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
}

float CircleCollider2D::WorldRadius() const {
    return ScaledRadius(radius, WorldTransform().scale);
}

Bounds2D CircleCollider2D::WorldBounds() const {
    const Transform2D pose = WorldTransform();
    const Vec2 center = pose.Apply(offset);
    const float r = ScaledRadius(radius, pose.scale);
    return {center - Vec2(r), center + Vec2(r)};
}

void CircleCollider2D::AddFixtures(b2Body& body, const Vec2& scale) {
    // Stored even when the shape is rejected below, so ShapeChanged compares against the last
    // radius tried.
    builtRadius_ = radius;
    // The body carries no scale, so the offset is scaled here.
    const Vec2 center = offset * scale;
    const float r = ScaledRadius(radius, scale);
    if (!IsFinite(center) || !std::isfinite(r)) {
        return;
    }
    b2CircleShape shape;
    shape.m_p.Set(center.x, center.y);
    shape.m_radius = r;
    AddFixture(body, shape);
}

}  // namespace quiver::engine
