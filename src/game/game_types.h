#pragma once

namespace quiver::engine {
class TypeRegistry;
}  // namespace quiver::engine

namespace quiver::game {

/// Registers every component type of the game, so scene files can name them, and connects the
/// listeners through which lower folders tell higher ones (play's events, reached pages).
void RegisterGameTypes(engine::TypeRegistry& registry);

/// Puts every shared (static) field of the game back to its program-start value. Scene loads
/// keep these fields, a new process starts from them; tests call this so none leaks into the
/// next. It walks the fields declared through `QUIVER_SHARED_FIELD` (game/common/shared_field.h);
/// the listeners connected at start-up stay.
void ResetSharedState();

}  // namespace quiver::game
