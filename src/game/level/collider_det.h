#pragma once

#include "engine/core/handle.h"
#include "engine/physics/polygon_collider_2d.h"

namespace quiver::game {

/// The world extent of one polygon collider's outline points.
struct ColliderDet {
    ColliderDet() = default;
    explicit ColliderDet(engine::PolygonCollider2D& c);

    engine::Handle<engine::PolygonCollider2D> mcollider;
    float leftval = 0.0f;
    float rightval = 0.0f;
    float topval = 0.0f;
    float bottval = 0.0f;
};

}  // namespace quiver::game
