#pragma once

namespace quiver::engine {

class TypeRegistry;

/// Registers every component type of the engine layer, so scene files can name them.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace quiver::engine
