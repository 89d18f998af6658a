#include "game/game_types.h"

#include <gtest/gtest.h>

#include "engine/data/prefs.h"
#include "game/common/speed_factors.h"
#include "game/enemies/enemy_controller.h"
#include "game/level/game_manager.h"
#include "game/level/random_switch.h"
#include "game/progression/analytics_consent.h"
#include "game/progression/analytics_handler_qorvin.h"
#include "game/progression/facebook_handler_qorvin.h"
#include "game/progression/game_analytics_handler_qorvin.h"
#include "game/screens/in_game_controller.h"
#include "game/screens/l_complete.h"
#include "game/screens/l_fail.h"
#include "game/screens/ui_manager.h"
#include "support/game_fixture.h"

namespace quiver::game {
namespace {

class ResetSharedStateTest : public quiver::testing::GameFixture {};

// Scene loads keep the shared fields, so a run that played, paused, switched layouts and slowed
// down must come back to exactly what a new process starts with.
TEST_F(ResetSharedStateTest, PutsEveryFieldTheGameSharesBackToProgramStart) {
    engine::Prefs::OpenInMemory();
    engine::Scene& scene = NewScene();
    GameManager::instance = scene.CreateNode("GameManager")->AddComponent<GameManager>();
    EnemyController::instance =
        scene.CreateNode("EnemyController")->AddComponent<EnemyController>();
    AnalyticsHandler_Qorvin::Instance =
        scene.CreateNode("Analytics")->AddComponent<AnalyticsHandler_Qorvin>();
    FacebookHandler_Qorvin::Instance =
        scene.CreateNode("Social")->AddComponent<FacebookHandler_Qorvin>();
    GameAnalytics_Handler_Qorvin::Instance =
        scene.CreateNode("Design")->AddComponent<GameAnalytics_Handler_Qorvin>();
    UIManager::main = scene.CreateNode("Screens")->AddComponent<UIManager>();
    InGameController::main = scene.CreateNode("InGame")->AddComponent<InGameController>();
    LComplete::Instance = scene.CreateNode("LComplete")->AddComponent<LComplete>();
    LFail::Instance = scene.CreateNode("LFail")->AddComponent<LFail>();
    UIManager::prevpage = "Garage";
    InGameController::levelearnedcoins = 90;
    InGameController::currentlevel = 12;
    GameManager::paused = false;
    RandomSwitch::baseid = 4;
    RandomSwitch::setid = 2;
    RandomSwitch::CanRandomize = true;
    EnemyController::enemieskilled = 9;
    SpeedFactors::shared = kSlowSpeedFactors;
    FacebookHandler_Qorvin::FacebookShare.Subscribe([] {});
    AnalyticsConsent::StartSocialSdk(true);

    ResetSharedState();

    EXPECT_EQ(GameManager::instance.Get(), nullptr);
    EXPECT_EQ(EnemyController::instance.Get(), nullptr);
    EXPECT_EQ(AnalyticsHandler_Qorvin::Instance.Get(), nullptr);
    EXPECT_EQ(FacebookHandler_Qorvin::Instance.Get(), nullptr);
    EXPECT_EQ(GameAnalytics_Handler_Qorvin::Instance.Get(), nullptr);
    EXPECT_EQ(UIManager::main.Get(), nullptr);
    EXPECT_EQ(InGameController::main.Get(), nullptr);
    EXPECT_EQ(LComplete::Instance.Get(), nullptr);
    EXPECT_EQ(LFail::Instance.Get(), nullptr);
    EXPECT_EQ(UIManager::prevpage, "");
    EXPECT_EQ(InGameController::levelearnedcoins, 0);
    EXPECT_EQ(InGameController::currentlevel, 0);
    EXPECT_TRUE(GameManager::paused);
    EXPECT_EQ(RandomSwitch::baseid, 0);
    EXPECT_EQ(RandomSwitch::setid, 0);
    EXPECT_FALSE(RandomSwitch::CanRandomize);
    EXPECT_EQ(EnemyController::enemieskilled, 0);
    EXPECT_EQ(EnemyController::espeed, 0.1f);
    EXPECT_EQ(EnemyController::bulletspeed, 1.25f);
    EXPECT_FALSE(FacebookHandler_Qorvin::FacebookShare.HasSubscribers());
    EXPECT_TRUE(AnalyticsConsent::Allowed());
}

}  // namespace
}  // namespace quiver::game
