#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/autoplay/level_run.h"
#include "engine/core/engine.h"
#include "game/level/game_manager.h"
#include "game/playthrough/fresh_program.h"

namespace quiver::game {
namespace {

struct Case {
    int level;
    std::uint64_t seed;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << "level " << c.level << " seed " << c.seed;
}

std::string Name(const ::testing::TestParamInfo<Case>& info) {
    return "Level" + std::to_string(info.param.level) + "Seed" + std::to_string(info.param.seed);
}

/// The real level scene from a fresh start at a stored level, played by the automatic player,
/// which may retry in place twice; a random level from 40 on must ask at least as much of it
/// (kills, ticks) as level 30 does.
class LevelPlaythroughTest : public ::testing::TestWithParam<Case> {};

constexpr int kYardstickLevel = 30;  // random levels ask at least as much as this one

/// The automatic player's go at a level from a fresh start with this seed.
app::LevelOutcome PlayFresh(int level, std::uint64_t seed, std::vector<std::string>* script) {
    FreshProgram program(seed);
    GameManager::SetLevelno(level);
    engine::Engine engine(program.library.Source());
    engine.LoadNow("GamePlay");
    app::LevelRun run(engine, 3, nullptr);
    const app::LevelOutcome outcome = run.Play(level);
    if (script != nullptr) {
        *script = run.script();
    }
    return outcome;
}

TEST_P(LevelPlaythroughTest, AutomaticPlayerWinsWithinThreeAttempts) {
    const Case params = GetParam();
    std::vector<std::string> script;
    const app::LevelOutcome outcome = PlayFresh(params.level, params.seed, &script);
    EXPECT_TRUE(outcome.won) << app::Describe(outcome);
    if (params.level >= 40) {
        const app::LevelOutcome yardstick = PlayFresh(kYardstickLevel, 1, nullptr);
        EXPECT_GE(outcome.kills, yardstick.kills) << app::Describe(outcome);
        EXPECT_GE(outcome.ticks, yardstick.ticks) << app::Describe(outcome);
    }
    // QUIVER_RECORD_PLAYTHROUGH=DIR keeps the player's moves as input scripts, e.g. for the
    // headless demo of scripts/play.
    if (const char* out = std::getenv("QUIVER_RECORD_PLAYTHROUGH")) {
        std::ofstream file(std::string(out) + "/level" + std::to_string(params.level) + ".txt");
        for (const std::string& line : script) {
            file << line << "\n";
        }
    }
}

std::vector<Case> TableLevels() {
    std::vector<Case> cases;
    for (int level = 1; level <= 39; ++level) {
        cases.push_back({level, 1});
    }
    return cases;
}

std::vector<Case> RandomLevels() {
    // From level 40 every layout switch draws at random, so the seed picks the layout.
    std::vector<Case> cases;
    for (int i = 0; i < 10; ++i) {
        cases.push_back({40 + i, static_cast<std::uint64_t>(i + 1)});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(TableLevels, LevelPlaythroughTest, ::testing::ValuesIn(TableLevels()),
                         Name);
INSTANTIATE_TEST_SUITE_P(RandomLevels, LevelPlaythroughTest, ::testing::ValuesIn(RandomLevels()),
                         Name);

}  // namespace
}  // namespace quiver::game
