#include "game/playthrough/fresh_program.h"

#include <string>

#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/data/prefs.h"
#include "engine/engine_types.h"
#include "engine/process_state.h"
#include "game/enemies/enemy_controller.h"
#include "game/game_types.h"
#include "game/level/game_manager.h"
#include "game/level/random_switch.h"

namespace quiver::game {

FreshProgram::FreshProgram(std::uint64_t seed)
    : library(std::string(QUIVER_ASSETS_DIR) + "/scenes") {
    engine::ResetProcessState();
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    RegisterGameTypes(engine::TypeRegistry::Global());
    engine::Random::Seed(seed);
    engine::Prefs::OpenInMemory();
    GameManager::ResetStatics();
    RandomSwitch::ResetStatics();
    EnemyController::ResetStatics();
}

FreshProgram::~FreshProgram() {
    engine::ResetProcessState();
}

}  // namespace quiver::game
