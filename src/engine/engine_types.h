#pragma once

#include "engine/data/type_registry.h"

namespace quiver::engine {

/// Registers every component type of the engine layer, so scene files can name them.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace quiver::engine
