#pragma once

#include "engine/data/type_registry.h"

namespace quiver::game {

/// Registers every component type of the game, so scene files can name them.
void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace quiver::game
