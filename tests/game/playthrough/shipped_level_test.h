/*
 * Gives level tests a common starting state: types registered, clock, input and game statics
 * reset, settings in memory. Statics outlive a single test in the process, so without these resets
 * one level's run would leak into the next.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/data/prefs.h"
#include "engine/data/scene_library.h"
#include "engine/engine_types.h"
#include "game/enemies/enemy_controller.h"
#include "game/game_types.h"
#include "game/level/game_manager.h"
#include "game/level/random_switch.h"

namespace quiver::testing {

/// The shipped scenes from a fresh start, with the stored level number as the parameter.
class ShippedLevelTest : public ::testing::TestWithParam<int> {
  protected:
    ShippedLevelTest() : library_(std::string(QUIVER_ASSETS_DIR) + "/scenes") {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        game::RegisterGameTypes(engine::TypeRegistry::Global());
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Input::SetScreenSize(1080, 1920);
        // The fixed seed makes random draws repeat from run to run.
        engine::Random::Seed(1);
        engine::Prefs::OpenInMemory();
        game::GameManager::ResetStatics();
        game::RandomSwitch::ResetStatics();
        game::EnemyController::ResetStatics();
    }
    // Closes the in-memory settings, so the next test opens its own.
    ~ShippedLevelTest() override { engine::Prefs::Close(); }

    engine::SceneLibrary library_;
};

}  // namespace quiver::testing
