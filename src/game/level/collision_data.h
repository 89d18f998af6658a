#pragma once

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace quiver::game {

/// The axis-aligned box of one level collider as measured at start, with the angles from its
/// centre to its corners that the enemies' wall push compares against.
struct CollisionData {
    engine::Vec2 topleft{0.0f};
    engine::Vec2 topright{0.0f};
    engine::Vec2 bottomleft{0.0f};
    engine::Vec2 bottomright{0.0f};
    engine::Vec2 center{0.0f};
    float xbound = 0.0f;
    float ybound = 0.0f;
    float topleftang = 0.0f;
    float toprightang = 0.0f;
    float bottomleftang = 0.0f;
    float bottomrightang = 0.0f;

    static void Describe(engine::FieldList<CollisionData>& f);
};

}  // namespace quiver::game
