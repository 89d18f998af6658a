/*
 * Lists a particle's fields by name for the field list; a new field needs its own line here.
 */
#include "engine/fx/particle.h"

#include "engine/core/field_codec.h"

namespace quiver::engine {

void Particle::Describe(FieldList<Particle>& f) {
    f.Field("position", &Particle::position);
    f.Field("rotation", &Particle::rotation);
    f.Field("size", &Particle::size);
    f.Field("color", &Particle::color);
}

}  // namespace quiver::engine
