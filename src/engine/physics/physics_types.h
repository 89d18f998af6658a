#pragma once

#include "engine/data/type_registry.h"

namespace quiver::engine {

/// Registers the 2D collider components.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace quiver::engine
