#pragma once

#include "engine/data/type_registry.h"

namespace quiver::engine {

/// Registers the audio components and makes the standard clips (once per program).
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace quiver::engine
