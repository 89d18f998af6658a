#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/autoplay/auto_player.h"
#include "app/autoplay/level_run.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/data/prefs.h"
#include "engine/platform/headless/trace_writer.h"
#include "game/level/game_manager.h"
#include "game/playthrough/fresh_program.h"
#include "support/allocation_counter.h"

namespace quiver::game {
namespace {

constexpr int kLevels = 39;

/// Every level played by the automatic player, with the trace written as `quiver sim --trace`
/// does and without: no tick of play, with its trace lines, may touch the heap through any
/// allocator (stored settings and physics included). The first tick runs the start hooks,
/// which build the level (the enemy formations among them), and is not play.
class LevelTickAllocationTest : public ::testing::TestWithParam<std::tuple<int, bool>> {
  protected:
    FreshProgram program_{1};
};

/// The ticks after the first that allocated, while the automatic player plays `level` once
/// (until its complete or fail page shows), with the trace written or not.
std::vector<std::int64_t> AllocatingTicks(FreshProgram& program, int level, bool traced) {
    GameManager::SetLevelno(level);
    std::ofstream sink("/dev/null");
    engine::Engine engine(program.library.Source());
    std::optional<engine::TraceWriter> trace;
    if (traced) {
        trace.emplace(sink);
    }
    engine.LoadNow("GamePlay");
    if (trace) {
        trace->NoteLoads(engine);
    }
    app::AutoPlayer player;
    std::vector<std::int64_t> allocating;
    bool over = false;
    for (std::int64_t tick = 1; tick <= app::LevelRun::kAttemptTicks && !over; ++tick) {
        player.Act(engine::Time::FrameCount() + 1);
        std::uint64_t allocations = 0;
        {
            quiver::testing::AllocationCounter counter;
            engine.Tick();
            if (trace) {
                trace->NoteLoads(engine);
                trace->WriteTick(engine);
            }
            allocations = counter.count();
        }
        if (tick > 1 && allocations > 0) {
            allocating.push_back(tick);
        }
        const GameManager* manager = GameManager::instance.Get();
        if (manager == nullptr) {
            ADD_FAILURE() << "no GameManager in the level";
            break;
        }
        over = manager->complete->ActiveInScene() || manager->fail->ActiveInScene();
    }
    return allocating;
}

std::string Describe(const std::vector<std::int64_t>& allocating) {
    return std::to_string(allocating.size()) + " ticks allocated, the first at tick " +
           std::to_string(allocating.empty() ? 0 : allocating.front());
}

TEST_P(LevelTickAllocationTest, TicksOfPlayAllocateNothing) {
    const auto [level, traced] = GetParam();
    const std::vector<std::int64_t> allocating = AllocatingTicks(program_, level, traced);
    EXPECT_TRUE(allocating.empty())
        << "level " << level << (traced ? ", traced" : "") << ": " << Describe(allocating);
}

// As `quiver sim --data-dir` and the window play: the settings on a file, so the tick that wins
// the level commits its coins, keys and next level to SQLite in the middle of the tick.
TEST(LevelTickAllocationOnAFileTest, TheTickThatWinsCommitsItsSettingsWithoutAllocating) {
    FreshProgram program(1);
    std::string folder = (std::filesystem::temp_directory_path() / "quiver-alloc-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    engine::Prefs::Open(std::filesystem::path(folder) / "prefs.sqlite3");
    ASSERT_TRUE(engine::Prefs::KeepsChanges());

    const std::vector<std::int64_t> allocating = AllocatingTicks(program, 1, false);
    EXPECT_TRUE(allocating.empty()) << Describe(allocating);
    EXPECT_EQ(GameManager::levelno(), 2) << "level 1 was not won, so nothing was committed";
    engine::Prefs::Close();
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelTickAllocationTest,
                         ::testing::Combine(::testing::Range(1, kLevels + 1), ::testing::Bool()));

}  // namespace
}  // namespace quiver::game
