#include <cstdint>
#include <fstream>
#include <optional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/autoplay/auto_player.h"
#include "app/autoplay/level_run.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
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

TEST_P(LevelTickAllocationTest, TicksOfPlayAllocateNothing) {
    const auto [level, traced] = GetParam();
    GameManager::SetLevelno(level);
    std::ofstream sink("/dev/null");
    engine::Engine engine(program_.library.Source());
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
        ASSERT_NE(manager, nullptr);
        over = manager->complete->ActiveInScene() || manager->fail->ActiveInScene();
    }
    EXPECT_TRUE(allocating.empty())
        << "level " << level << (traced ? ", traced" : "") << ": " << allocating.size()
        << " ticks allocated, the first at tick " << (allocating.empty() ? 0 : allocating.front());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelTickAllocationTest,
                         ::testing::Combine(::testing::Range(1, kLevels + 1), ::testing::Bool()));

}  // namespace
}  // namespace quiver::game
