#include "game/game_types.h"

namespace quiver::game {

void RegisterGameTypes(engine::TypeRegistry& registry) { (void)registry; }

}  // namespace quiver::game
