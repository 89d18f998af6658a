#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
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
#include "game/level/player.h"
#include "game/level/random_switch.h"
#include "game/playthrough/careful_player.h"

namespace quiver::game {
namespace {

constexpr long kMaxFrames = 60 * 150;  // a level should take well under 150 s

std::string ArcherAt() {
    const EnemyController* enemies = EnemyController::instance.Get();
    if (enemies == nullptr || !enemies->player) {
        return "nowhere";
    }
    const engine::Vec3 p = enemies->player->node().Position();
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + "), " +
           std::to_string(EnemyController::enemieskilled) + " kills, " +
           std::to_string(enemies->neardist) + " from the nearest enemy";
}

/// The real level scene, played by a careful player from a fresh start at a stored level.
class LevelPlaythroughTest : public ::testing::TestWithParam<int> {
  protected:
    LevelPlaythroughTest() : library_(std::string(QUIVER_ASSETS_DIR) + "/scenes") {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        RegisterGameTypes(engine::TypeRegistry::Global());
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Input::SetScreenSize(1080, 1920);
        engine::Random::Seed(1);
        engine::Prefs::OpenInMemory();
        GameManager::ResetStatics();
        RandomSwitch::ResetStatics();
        EnemyController::ResetStatics();
    }
    ~LevelPlaythroughTest() override { engine::Prefs::Close(); }

    engine::SceneLibrary library_;
};

TEST_P(LevelPlaythroughTest, CarefulPlayerCompletesTheLevel) {
    const int level = GetParam();
    GameManager::SetLevelno(level);
    engine::Engine engine(library_.Source());
    engine.LoadNow("GamePlay");
    testing::CarefulPlayer player;
    long frame = 1;
    bool complete = false;
    for (; frame <= kMaxFrames && !complete; ++frame) {
        player.Act(frame);
        engine.Tick();
        GameManager* manager = GameManager::instance.Get();
        ASSERT_NE(manager, nullptr);
        ASSERT_FALSE(manager->fail->ActiveInScene())
            << "level " << level << " failed at frame " << frame << " with the archer at "
            << ArcherAt();
        complete = manager->complete->ActiveInScene();
    }
    EXPECT_TRUE(complete) << "level " << level << " not finished in " << kMaxFrames
                          << " frames; the archer is at " << ArcherAt();
    // QUIVER_RECORD_PLAYTHROUGH=DIR keeps the player's moves as input scripts, e.g. for the
    // headless demo of scripts/play.
    if (const char* out = std::getenv("QUIVER_RECORD_PLAYTHROUGH")) {
        std::ofstream file(std::string(out) + "/level" + std::to_string(level) + ".txt");
        for (const std::string& line : player.script()) {
            file << line << "\n";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, LevelPlaythroughTest, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
}  // namespace quiver::game
