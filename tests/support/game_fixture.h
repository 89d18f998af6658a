#pragma once

#include "engine/core/type_registry.h"
#include "engine/engine_types.h"
#include "game/game_types.h"
#include "support/engine_fixture.h"

namespace quiver::testing {

/// An engine fixture that knows every game type and starts and ends each test with the game's
/// shared fields back at their program-start values, so no test leaks them into the next.
class GameFixture : public EngineFixture {
  protected:
    GameFixture() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        game::RegisterGameTypes(engine::TypeRegistry::Global());
        game::ResetSharedState();
    }
    ~GameFixture() override { game::ResetSharedState(); }
};

}  // namespace quiver::testing
