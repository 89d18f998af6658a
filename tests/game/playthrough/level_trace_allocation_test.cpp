/*
 * Simulates a level tick by tick and counts the heap allocations made while the trace lines of
 * each tick are written. The game's own tick runs outside the counted scope, so only the trace
 * writer can fail the test. Play stops at the complete or fail page, or after 5400 frames.
 */
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/headless/trace_writer.h"
#include "game/level/game_manager.h"
#include "game/playthrough/careful_player.h"
#include "game/playthrough/shipped_level_test.h"
#include "support/allocation_counter.h"

namespace quiver::game {
namespace {

constexpr long kMaxFrames = 60 * 90;
constexpr int kLevels = 39;

/// Every level played by the careful player with the trace written, as `quiver sim --trace`
/// does: no tick's trace lines may touch the heap.
using LevelTraceAllocationTest = testing::ShippedLevelTest;

TEST_P(LevelTraceAllocationTest, TickLinesOfTheTraceAllocateNothing) {
    const int level = GetParam();
    GameManager::SetLevelno(level);
    std::ofstream sink("/dev/null");
    engine::Engine engine(library_.Source());
    engine::TraceWriter trace(sink);
    engine.LoadNow("GamePlay");
    // What the first load has to note is written here, before any counting starts.
    trace.NoteLoads(engine);
    testing::CarefulPlayer player;
    std::vector<long> allocating;
    bool over = false;
    for (long frame = 1; frame <= kMaxFrames && !over; ++frame) {
        player.Act(frame);
        engine.Tick();
        {
            // Lives for one tick's trace lines only; moved above engine.Tick() it would count the
            // game's allocations too.
            quiver::testing::AllocationCounter counter;
            trace.NoteLoads(engine);
            trace.WriteTick(engine);
            if (counter.count() > 0) {
                // The count is read before this push, so growth of the vector is not in the number
                // tested.
                allocating.push_back(frame);
            }
        }
        const GameManager* manager = GameManager::instance.Get();
        ASSERT_NE(manager, nullptr);
        over = manager->complete->ActiveInScene() || manager->fail->ActiveInScene();
    }
    EXPECT_TRUE(allocating.empty())
        << "level " << level << ": the trace allocated in " << allocating.size()
        << " ticks, the first at frame " << (allocating.empty() ? 0 : allocating.front());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelTraceAllocationTest, ::testing::Range(1, kLevels + 1));

}  // namespace
}  // namespace quiver::game
