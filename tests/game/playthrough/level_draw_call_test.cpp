/*
 * Plays one level per parameter and samples the draw-call count of a few rendered frames, keeping
 * the highest. The renderer is created before the level is chosen, so a machine without a GL
 * context skips the test instead of failing it.
 */
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/autoplay/auto_player.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/platform/sdl/offscreen_renderer.h"
#include "game/level/game_manager.h"
#include "game/playthrough/fresh_program.h"

namespace quiver::game {
namespace {

constexpr int kLevels = 39;
constexpr std::uint64_t kMostDrawCalls = 29;
constexpr std::int64_t kPlayTicks = 900;
constexpr std::int64_t kRenderEvery = 150;

/// Every level drawn now and then while the automatic player plays it: however many enemies,
/// tiles and panels there are, a frame stays within a handful of draw calls.
class LevelDrawCallTest : public ::testing::TestWithParam<int> {
  protected:
    FreshProgram program_{1};
};

TEST_P(LevelDrawCallTest, EveryFrameTakesFewDrawCalls) {
    std::unique_ptr<engine::OffscreenRenderer> renderer;
    try {
        renderer = std::make_unique<engine::OffscreenRenderer>(108, 192);
    } catch (const std::exception& error) {
        GTEST_SKIP() << "no GL context: " << error.what();
    }
    const int level = GetParam();
    GameManager::SetLevelno(level);
    engine::Engine engine(program_.library.Source());
    engine.LoadNow("GamePlay");
    app::AutoPlayer player;
    std::uint64_t most = 0;
    for (std::int64_t tick = 1; tick <= kPlayTicks; ++tick) {
        player.Act(engine::Time::FrameCount() + 1);
        engine.Tick();
        // Matches ticks 1, 151, 301, 451, 601 and 751, so six frames are drawn out of 900 and the
        // other ticks only simulate.
        if (tick % kRenderEvery == 1) {
            renderer->Render(engine.scene());
            most = std::max(most, renderer->DrawCalls());
        }
    }
    // A count of zero would meet the upper limit as well, so this proves that something was drawn.
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, kMostDrawCalls) << "level " << level;
}

// Range leaves out its end, so kLevels + 1 makes 39 the last level.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelDrawCallTest, ::testing::Range(1, kLevels + 1));

}  // namespace
}  // namespace quiver::game
