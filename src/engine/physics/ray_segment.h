#pragma once

#include <box2d/b2_collision.h>

#include "engine/math/types.h"
#include "engine/math/vectors.h"
#include "engine/physics/transform_2d.h"

struct b2FixtureProxy;

namespace quiver::engine {

// The steps every 2D ray cast shares, for the physics queries' own use.

/// Puts a ray's unit direction in `unit`; false when the ray can hit nothing: a zero or
/// non-finite input, or a length of 0 or less.
inline bool UsableRayDirection(const Vec2& origin, const Vec2& direction, float length,
                               Vec2& unit) {
    unit = UnitVector(direction);
    return length > 0.0f && IsFinite(origin) && IsFinite(unit) && unit != Vec2(0.0f);
}

/// The segment a ray covers; false when floats cannot reach its end (a hit can then only be
/// the collider its start is in).
inline bool RaySegment(const Vec2& origin, const Vec2& unit, float length,
                       b2RayCastInput& segment) {
    const Vec2 end = origin + unit * length;
    segment.p1 = b2Vec2(origin.x, origin.y);
    segment.p2 = b2Vec2(end.x, end.y);
    segment.maxFraction = 1.0f;
    return segment.p2.IsValid() && b2DistanceSquared(segment.p1, segment.p2) != 0.0f;
}

/// Whether `segment` starts inside the shape of `proxy` or crosses it.
bool SegmentMeets(const b2FixtureProxy& proxy, const b2RayCastInput& segment);

}  // namespace quiver::engine
