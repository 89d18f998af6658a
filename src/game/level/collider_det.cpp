/*
 * Measures a polygon collider's bounds once, at construction, so later movement of the collider
 * does not change them; a collider without points keeps zeros.
 */
#include "game/level/collider_det.h"

namespace quiver::game {

ColliderDet::ColliderDet(engine::PolygonCollider2D& c) : mcollider(&c) {
    if (c.PointCount() == 0) {
        return;
    }
    // Starting from a real point matters: from 0, points spanning x 5 to 9 would give a left edge
    // of 0.
    const engine::Vec2 first = c.WorldPoint(0);
    leftval = rightval = first.x;
    topval = bottval = first.y;
    for (std::size_t i = 0; i < c.PointCount(); ++i) {
        const engine::Vec2 point = c.WorldPoint(i);
        if (point.x < leftval) {
            leftval = point.x;
        }
        if (point.x > rightval) {
            rightval = point.x;
        }
        if (point.y > topval) {
            topval = point.y;
        }
        if (point.y < bottval) {
            bottval = point.y;
        }
    }
}

}  // namespace quiver::game
