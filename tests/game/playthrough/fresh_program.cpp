/*
 * Resets process-wide state before registering the types, seeding the random generator and opening
 * in-memory settings, then repeats the resets on destruction so that a test's changes do not stay
 * behind.
 */
#include "game/playthrough/fresh_program.h"

#include <string>

#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/data/prefs.h"
#include "engine/engine_types.h"
#include "engine/process_state.h"
#include "game/game_types.h"

namespace quiver::game {

FreshProgram::FreshProgram(std::uint64_t seed)
    : library(std::string(QUIVER_ASSETS_DIR) + "/scenes") {
    engine::ResetProcessState();
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    RegisterGameTypes(engine::TypeRegistry::Global());
    engine::Random::Seed(seed);
    engine::Prefs::OpenInMemory();
    ResetSharedState();
}

FreshProgram::~FreshProgram() {
    engine::ResetProcessState();
    ResetSharedState();
}

}  // namespace quiver::game
