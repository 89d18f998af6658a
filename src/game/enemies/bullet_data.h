#pragma once

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace quiver::game {

/// The flight of one pooled bullet; same index as its particle.
struct BulletData {
    engine::Vec3 dir{0.0f};
    float angle = 0.0f;
    bool isactive = false;
    float distravel = 0.0f;

    static void Describe(engine::FieldList<BulletData>& f);
};

}  // namespace quiver::game
