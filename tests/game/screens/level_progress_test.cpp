/*
 * Checks the progress bar in the real level scene by placing the archer at chosen points between
 * the START and FINISH nodes and updating the bar by hand. The share of the way covered must show
 * both in Share and in the width of the bar.
 */
#include "game/screens/level_progress.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/rect_transform.h"
#include "game/level/game_manager.h"
#include "game/level/player.h"
#include "game/playthrough/fresh_program.h"

namespace quiver::game {
namespace {

TEST(LevelProgressTest, TheBarFillsWithTheArchersWayFromStartToFinish) {
    FreshProgram program{1};
    engine::Engine engine{program.library.Source()};
    engine::Input::SetScreenSize(1080, 1920);
    engine.LoadNow("GamePlay");
    engine.Tick();
    engine::Scene& scene = *engine.scene();
    auto* bar = scene.FindComponent<LevelProgress>();
    ASSERT_NE(bar, nullptr);
    const engine::Vec3 start = scene.FindActive("START")->Position();
    const engine::Vec3 finish = scene.FindActive("FINISH")->Position();
    engine::Node& archer = scene.FindComponent<Player>()->node();
    // The parent's width is the full length of the bar, so a share of 0.25 must give a quarter of
    // it.
    const float barWidth = bar->node().parent()->GetComponent<engine::RectTransform>()->Size().x;
    const struct {
        engine::Vec3 at;
        float share;
    } cases[] = {
        {start, 0.0f},
        {start + (finish - start) * 0.25f, 0.25f},
        {finish, 1.0f},
        {start - (finish - start), 0.0f},  // behind the start
        {finish + (finish - start), 1.0f},
    };
    // The last two points lie a whole level length outside the course, where the plain ratio would
    // be -1 and 2; the bar holds them to 0 and 1.
    for (const auto& c : cases) {
        archer.SetPosition(c.at);
        // Called directly rather than through a tick, so the archer cannot move from the point it
        // was just given.
        bar->Update();
        EXPECT_NEAR(bar->Share(), c.share, 1e-4f);
        EXPECT_NEAR(bar->node().GetComponent<engine::RectTransform>()->sizeDelta.x,
                    barWidth * c.share, 1e-2f);
    }
}

}  // namespace
}  // namespace quiver::game
