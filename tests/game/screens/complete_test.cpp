/*
 * Tests the level-complete panel, which does its work each time its node is activated: it fills in
 * kills, cash and level, reports the level to analytics and stores the next level number. The
 * shared result-panel fixture builds the panel and records the events; a test begins the scene,
 * sets the static kill count and then activates panelNode. The two buttons reload the scene and
 * differ only in the paused flag they leave behind.
 */
#include "game/screens/complete.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/prefs.h"
#include "game/common/prefs_keys.h"
#include "game/enemies/enemy_controller.h"
#include "game/level/game_manager.h"
#include "game/screens/result_panel_scene.h"

namespace quiver::game {
namespace {

using ::testing::ElementsAre;

class CompleteTest : public testing::ResultPanelTest<Complete> {};

// Cash is ten per kill, so 4 kills show 40. The label and the report use the level just finished,
// 7, while the stored level moves on to 8.
TEST_F(CompleteTest, ShowsKillsCashAndLevelReportsAndStoresTheNextLevel) {
    const struct {
        int storedLevel;  // 0: nothing stored, a first start
        int kills;
        const char* killText;
        const char* cashText;
        const char* levelText;
        const char* report;
        int nextLevel;
    } cases[] = {
        {0, 0, "0", "0", "LEVEL-1", "Level_Complete_1", 2},
        {7, 4, "4", "40", "LEVEL-7", "Level_Complete_7", 8},
        // A hand-edited top level stays at the top instead of wrapping negative.
        {2147483647, 0, "0", "0", "LEVEL-2147483647", "Level_Complete_2147483647", 2147483647},
    };
    for (const auto& c : cases) {
        engine::Prefs::OpenInMemory();
        appEvents.events.clear();
        // With nothing stored the panel has to fall back to level 1.
        if (c.storedLevel != 0) {
            engine::Prefs::SetInt(kLevelKey, c.storedLevel);
        }
        Complete& panel = Build();
        BeginScene();
        // Set before the activation, since that is when the panel reads it.
        EnemyController::enemieskilled = c.kills;
        panelNode->SetActive(true);
        EXPECT_EQ(TextOf(panel.killcount), c.killText);
        EXPECT_EQ(TextOf(panel.cash), c.cashText);
        EXPECT_EQ(TextOf(panel.levelno), c.levelText);
        EXPECT_THAT(EventNames(), ElementsAre(c.report));
        EXPECT_EQ(engine::Prefs::GetInt(kLevelKey, 1), c.nextLevel);
    }
}

// Nothing guards against a second showing: the first goes from level 1 to 2, the second from 2 to
// 3, each with its own report.
TEST_F(CompleteTest, EveryActivationReportsAndAdvancesAgain) {
    Build();
    BeginScene();
    panelNode->SetActive(true);
    panelNode->SetActive(false);
    panelNode->SetActive(true);
    EXPECT_THAT(EventNames(), ElementsAre("Level_Complete_1", "Level_Complete_2"));
    EXPECT_EQ(GameManager::levelno(), 3);
}

TEST_F(CompleteTest, WithoutTheAnalyticsBridgeItStillShowsAndAdvances) {
    // False leaves the analytics bridge out of the scene.
    Complete& panel = Build(false);
    BeginScene();
    panelNode->SetActive(true);
    EXPECT_EQ(TextOf(panel.levelno), "LEVEL-1");
    EXPECT_TRUE(appEvents.events.empty());
    EXPECT_EQ(GameManager::levelno(), 2);
}

TEST_F(CompleteTest, PartsPopInOneAfterAnother) {
    Complete& panel = Build();
    BeginScene();
    panelNode->SetActive(true);
    engine::Node& title = *panel.animatables[0];
    engine::Node& buttons = *panel.animatables[1];
    // Only x and y start from zero; z keeps its 4 through the whole pop-in.
    EXPECT_EQ(title.LocalScale(), engine::Vec3(0, 0, 4));
    EXPECT_EQ(buttons.LocalScale(), engine::Vec3(0, 0, 4));
    Tick(12);  // 0.2 s: the title grows, the buttons wait their turn
    EXPECT_GT(title.LocalScale().x, 0.0f);
    EXPECT_EQ(buttons.LocalScale().x, 0.0f);
    Tick(120);
    EXPECT_EQ(title.LocalScale(), engine::Vec3(2, 3, 4));
    EXPECT_EQ(buttons.LocalScale(), engine::Vec3(2, 3, 4));
}

TEST_F(CompleteTest, AnEmptyPopInShowsWithoutTweens) {
    Complete& panel = Build();
    // Emptied before the scene begins, so the activation finds nothing to animate.
    panel.animatables.clear();
    BeginScene();
    panelNode->SetActive(true);
    EXPECT_EQ(TextOf(panel.levelno), "LEVEL-1");
}

TEST_F(CompleteTest, ContinueAndMenuReloadTheSceneWithOrWithoutPlay) {
    const struct {
        void (Complete::*click)();
        bool paused;
    } cases[] = {{&Complete::OnContinueClick, false}, {&Complete::OnMenuClick, true}};
    for (const auto& c : cases) {
        Complete& panel = Build();
        BeginScene();
        // Starts from the opposite value, so the check fails if the click leaves the flag alone.
        GameManager::paused = !c.paused;
        const auto loads = engine.LoadCount();
        (panel.*c.click)();
        EXPECT_EQ(GameManager::paused, c.paused);
        // The click only asks for the load; the next tick carries it out.
        Tick();
        EXPECT_EQ(engine.LoadCount(), loads + 1);
        EXPECT_EQ(engine.scene()->name(), "GamePlay");
    }
}

}  // namespace
}  // namespace quiver::game
