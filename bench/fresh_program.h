#pragma once

#include <cstdint>

#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/data/prefs.h"
#include "engine/engine_types.h"
#include "engine/process_state.h"
#include "game/game_types.h"

namespace quiver::bench {

/// The state a freshly started program is in: engine and game types registered, shared state
/// reset, the random generator seeded, stored settings empty (in memory), a screen of the
/// given size.
inline void StartFreshProgram(std::uint64_t seed, int screenWidth, int screenHeight) {
    using namespace quiver::engine;
    ResetProcessState();
    RegisterEngineTypes(TypeRegistry::Global());
    quiver::game::RegisterGameTypes(TypeRegistry::Global());
    Random::Seed(seed);
    Prefs::OpenInMemory();
    quiver::game::ResetSharedState();
    Input::SetScreenSize(screenWidth, screenHeight);
}

}  // namespace quiver::bench
