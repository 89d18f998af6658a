/*
 * Tests the level-fail panel, which shows the kills and level and reports the failure without
 * paying cash or advancing the level. Its retry button replays the level in the same scene through
 * the game manager, while its menu button loads the scene again. AddManager supplies the manager,
 * archer and enemy controller that a replay needs, and must be called after Build, because it
 * hands over panelNode, and before BeginScene. Load counts tell the two ways apart.
 */
#include "game/screens/fail.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/prefs.h"
#include "game/common/prefs_keys.h"
#include "game/enemies/enemy_controller.h"
#include "game/level/game_manager.h"
#include "game/level/player.h"
#include "game/screens/result_panel_scene.h"

namespace quiver::game {
namespace {

using ::testing::ElementsAre;

class FailTest : public testing::ResultPanelTest<Fail> {
  protected:
    /// A game manager whose fail panel is this one, with an archer and an enemy controller
    /// for its replay (their own hooks off: only Replay moves them).
    GameManager& AddManager() {
        // Replay puts the archer back at this node, so its position is one that a reset to zero
        // could not produce by chance.
        engine::Node* start = scene->CreateNode("START");
        start->SetPosition(engine::Vec3(4, -6, 0));
        auto* manager = scene->CreateNode("GameManager")->AddComponent<GameManager>();
        manager->fail = panelNode;
        archer = scene->CreateNode("Archer");
        manager->mplayer = archer->AddComponent<Player>();
        manager->mplayer->SetEnabled(false);
        manager->menemycontroller = scene->CreateNode("Enemies")->AddComponent<EnemyController>();
        manager->menemycontroller->SetEnabled(false);
        return *manager;
    }

    engine::Node* archer = nullptr;
};

// Four kills would be worth 40 on the complete panel; here the cash stays 0 and the stored level
// stays 2.
TEST_F(FailTest, ShowsKillsNoCashAndTheLevelAndReportsTheFailure) {
    engine::Prefs::SetInt(kLevelKey, 2);
    Fail& panel = Build();
    BeginScene();
    EnemyController::enemieskilled = 4;
    panelNode->SetActive(true);
    EXPECT_EQ(TextOf(panel.killcount), "4");
    EXPECT_EQ(TextOf(panel.cash), "0");
    EXPECT_EQ(TextOf(panel.levelno), "LEVEL-2");
    EXPECT_THAT(EventNames(), ElementsAre("Level_Fail_2"));
    EXPECT_EQ(GameManager::levelno(), 2);
}

TEST_F(FailTest, RetryReportsTheRestartAndReplaysInPlace) {
    engine::Prefs::SetInt(kLevelKey, 3);
    Build();
    GameManager& manager = AddManager();
    BeginScene();
    Tick();
    // From here the state is spoilt on purpose: dead, moved, with kills counted and paused, so
    // that each value checked after the retry must have been reset by it.
    manager.mplayer->isdead = 2;
    archer->SetPosition(engine::Vec3(30, 40, 0));
    EnemyController::enemieskilled = 5;
    panelNode->SetActive(true);
    GameManager::paused = true;
    const auto loads = engine.LoadCount();

    panelNode->GetComponent<Fail>()->OnRetryClick();

    EXPECT_FALSE(GameManager::paused);
    // Level_Started_3 comes first because the manager reported it when the scene began, before the
    // panel was shown.
    EXPECT_THAT(EventNames(), ElementsAre("Level_Started_3", "Level_Fail_3", "Level_Restarted_3"));
    EXPECT_EQ(GameManager::levelno(), 3);
    EXPECT_FALSE(panelNode->ActiveSelf());
    EXPECT_EQ(manager.mplayer->isdead, 0);
    EXPECT_EQ(archer->Position(), engine::Vec3(4, -6, 0));
    EXPECT_EQ(EnemyController::enemieskilled, 0);
    // Loads are carried out in a tick, so one has to pass before an unchanged count means
    // anything.
    Tick();
    EXPECT_EQ(engine.LoadCount(), loads);  // in place: no reload
}

TEST_F(FailTest, WithoutTheAnalyticsBridgeRetryStillReplays) {
    Build(false);
    AddManager();
    BeginScene();
    Tick();
    panelNode->SetActive(true);
    panelNode->GetComponent<Fail>()->OnRetryClick();
    EXPECT_TRUE(appEvents.events.empty());
    EXPECT_FALSE(panelNode->ActiveSelf());
}

TEST_F(FailTest, MenuReloadsBehindTheOverlay) {
    Fail& panel = Build();
    BeginScene();
    GameManager::paused = false;
    const auto loads = engine.LoadCount();
    // Called without showing the panel first; the button does not depend on the panel being
    // active.
    panel.OnMenuClick();
    EXPECT_TRUE(GameManager::paused);
    Tick();
    EXPECT_EQ(engine.LoadCount(), loads + 1);
}

TEST_F(FailTest, ReplayAfterACompletionKeepsTheLevelComplete) {
    Build();
    GameManager& manager = AddManager();
    engine::Node* complete = scene->CreateNode("Complete");
    manager.complete = complete;
    BeginScene();
    Tick();
    manager.ShowComplete();
    // The panel opens within these six ticks, which makes the thirty waited at the end ample.
    Tick(6);
    ASSERT_TRUE(complete->ActiveSelf());
    EXPECT_EQ(manager.iscomplete, 1);

    manager.Replay();
    EXPECT_EQ(manager.iscomplete, 1);
    // Hidden by hand, because the replay does not do it here and the last check needs a panel that
    // could reappear.
    complete->SetActive(false);
    // Replay leaves iscomplete at 1, so this call does not open the panel again.
    manager.ShowComplete();  // a second finish in the same scene
    Tick(30);
    EXPECT_FALSE(complete->ActiveSelf());
}

}  // namespace
}  // namespace quiver::game
