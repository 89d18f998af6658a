/*
 * Adds the particle emitter and the animator to the given registry under the names used here.
 */
#include "engine/fx/effects_types.h"

#include "engine/core/type_registry.h"
#include "engine/fx/animator.h"
#include "engine/fx/particle_emitter.h"

namespace quiver::engine {

void RegisterEffectsTypes(TypeRegistry& registry) {
    registry.Add<ParticleEmitter>("ParticleEmitter");
    registry.Add<Animator>("Animator");
}

}  // namespace quiver::engine
