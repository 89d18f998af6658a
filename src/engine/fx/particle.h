#pragma once

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace quiver::engine {

/// One particle of a ParticleEmitter. It has no lifetime and no motion of its own: it stays
/// where it was last put until its owner writes it again.
struct Particle {
    /// World position.
    Vec3 position{0.0f};
    /// Degrees in the view plane, clockwise as seen from the camera: 0 keeps the sprite upright,
    /// 90 turns its top toward +x.
    float rotation = 0.0f;
    /// Edge length in world units.
    float size = 1.0f;
    Color color;

    static void Describe(FieldList<Particle>& f);

    bool operator==(const Particle&) const = default;
};

}  // namespace quiver::engine
