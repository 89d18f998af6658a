#pragma once

namespace quiver::engine {
class TypeRegistry;
}  // namespace quiver::engine

namespace quiver::game {

/// Registers every component type of the game, so scene files can name them.
void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace quiver::game
