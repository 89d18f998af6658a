#pragma once

#include "engine/data/type_registry.h"

namespace quiver::engine {

/// Registers the particle emitter and the animator.
void RegisterEffectsTypes(TypeRegistry& registry);

}  // namespace quiver::engine
