/*
 * Follows a level's manager from creation to its end panels. While the scene begins, the manager
 * reads the level number from the preferences, picks the layout indices in RandomSwitch and
 * reports the start; its first frame then publishes the shared instance and hides the panels.
 * ShowComplete and ShowFail only schedule their panel, so tests must tick to see it. The layout
 * indices are static and outlive a scene, which is why some tests reset them between levels.
 */
#include "game/level/game_manager.h"

#include <optional>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/common/prefs_keys.h"
#include "game/level/level_fixture.h"
#include "game/level/random_switch.h"
#include "game/progression/analytics_handler_qorvin.h"
#include "game/progression/facebook_handler_qorvin.h"
#include "game/screens/menu.h"
#include "support/trace_fields.h"

namespace quiver::game {
namespace {

using engine::Node;
using engine::Prefs;
using quiver::testing::TraceFieldsOf;

class GameManagerTest : public testing::LevelFixture {
  protected:
    /// A level scene with both panels (active, as a careless scene might leave them), the
    /// analytics facade and the social handler.
    GameManager& BeginLevel(bool withAnalytics = true) {
        engine::Scene& scene = NewScene("GamePlay");
        // Both handlers are in the scene before the manager, which reports the level start through
        // them while the scene begins.
        if (withAnalytics) {
            scene.CreateNode("Analytics")->AddComponent<AnalyticsHandler_Qorvin>();
            scene.CreateNode("Social")->AddComponent<FacebookHandler_Qorvin>();
        }
        Node* managerNode = scene.CreateNode("GameManager");
        auto* manager = managerNode->AddComponent<GameManager>();
        completePanel = scene.CreateNode("Complete");
        failPanel = scene.CreateNode("Fail");
        // The panels must be assigned before BeginScene, and in any case before the first frame,
        // which hides them.
        manager->complete = completePanel;
        manager->fail = failPanel;
        BeginScene();
        return *manager;
    }

    Node* completePanel = nullptr;
    Node* failPanel = nullptr;
};

TEST_F(GameManagerTest, LevelTableAndItsEnds) {
    struct Case {
        std::optional<int> stored;
        int baseid;
        int setid;
        bool random;
    };
    // Levels 0 and below leave the indices as they were: start every case from (2, 1).
    const Case cases[] = {
        {std::nullopt, 0, 0, false},
        {1, 0, 0, false},
        {5, 0, 4, false},
        {6, 1, 0, false},
        {7, 1, 1, false},
        {16, 3, 0, false},
        {19, 3, 3, false},
        {20, 4, 0, false},
        {23, 4, 3, false},
        {24, 5, 0, false},
        {26, 5, 2, false},
        {27, 6, 0, false},
        {30, 7, 0, false},
        {35, 8, 0, false},
        {39, 8, 4, false},
        {40, 2, 1, true},
        {45, 2, 1, true},
        {0, 2, 1, false},
        {-3, 2, 1, false},
    };
    for (const Case& c : cases) {
        // Shared fields and stored preferences both outlast a scene, so each case clears them
        // first; otherwise the case without a stored level would read the previous one.
        ResetShared();
        Prefs::OpenInMemory();
        if (c.stored) {
            Prefs::SetInt(kLevelKey, *c.stored);
        }
        // Set after the reset, which would wipe them. Levels from 40 on only turn the random flag
        // on, so (2, 1) shows through there too.
        RandomSwitch::baseid = 2;
        RandomSwitch::setid = 1;
        BeginLevel();
        const int level = c.stored.value_or(1);
        EXPECT_EQ(RandomSwitch::baseid, c.baseid) << "level " << level;
        EXPECT_EQ(RandomSwitch::setid, c.setid) << "level " << level;
        EXPECT_EQ(RandomSwitch::CanRandomize, c.random) << "level " << level;
    }
}

TEST_F(GameManagerTest, LevelFortyAfterThirtyNineKeepsTheIndicesAndAFreshFortyFiveHasZeros) {
    Prefs::SetInt(kLevelKey, 39);
    BeginLevel();
    Prefs::SetInt(kLevelKey, 40);
    // No reset comes between the two levels, so the indices (8, 4) chosen for level 39 are still
    // there for level 40.
    BeginLevel();
    EXPECT_TRUE(RandomSwitch::CanRandomize);
    EXPECT_EQ(RandomSwitch::baseid, 8);
    EXPECT_EQ(RandomSwitch::setid, 4);

    ResetShared();
    Prefs::SetInt(kLevelKey, 45);
    BeginLevel();
    EXPECT_TRUE(RandomSwitch::CanRandomize);
    EXPECT_EQ(RandomSwitch::baseid, 0);
    EXPECT_EQ(RandomSwitch::setid, 0);
}

TEST_F(GameManagerTest, StartIsReportedAndLoggedAtCreation) {
    // The SDK is started before the level, because the event is sent while the scene begins, with
    // no tick run.
    engine::SocialSdk::Init({});
    Prefs::SetInt(kLevelKey, 7);
    BeginLevel();
    ASSERT_EQ(appEvents.events.size(), 1u);
    EXPECT_EQ(appEvents.events[0].name, "Level_Started_7");
    EXPECT_TRUE(log.Contains("pushing:Level_Started_7"));
}

TEST_F(GameManagerTest, WithoutTheFacadeOnlyTheLogLineIsWritten) {
    engine::SocialSdk::Init({});
    // The SDK is running here too, so the empty event list comes from the absent handlers. With no
    // level stored, the number falls back to 1.
    BeginLevel(false);
    EXPECT_TRUE(appEvents.events.empty());
    EXPECT_TRUE(log.Contains("pushing:Level_Started_1"));
}

TEST_F(GameManagerTest, FirstFramePublishesTheManagerAndHidesBothPanels) {
    GameManager& manager = BeginLevel();
    EXPECT_FALSE(GameManager::instance);
    Tick();
    EXPECT_EQ(GameManager::instance.Get(), &manager);
    EXPECT_FALSE(completePanel->ActiveSelf());
    EXPECT_FALSE(failPanel->ActiveSelf());
}

TEST_F(GameManagerTest, ShowCompleteThreeTimesInOneTickShowsThePanelOnceATenthLater) {
    GameManager& manager = BeginLevel();
    Tick();
    manager.ShowComplete();
    manager.ShowComplete();
    manager.ShowComplete();
    // The first call sets `iscomplete`, and the later ones then schedule nothing.
    EXPECT_EQ(manager.scene().scheduler().PendingCalls(), 1u);
    EXPECT_EQ(manager.iscomplete, 1);
    Tick(5);
    EXPECT_FALSE(completePanel->ActiveSelf());
    Tick();  // 6 ticks of 1/60 s
    EXPECT_TRUE(completePanel->ActiveSelf());
    EXPECT_FALSE(failPanel->ActiveSelf());
    EXPECT_EQ(manager.scene().scheduler().PendingCalls(), 0u);
}

TEST_F(GameManagerTest, TheTenthOfASecondRunsOnGameTime) {
    GameManager& manager = BeginLevel();
    Tick();
    // At a scale of 0.1 a tick adds 1/600 s of game time, so a tenth of a second takes 60 ticks
    // instead of 6.
    engine::Time::SetScale(0.1f);
    manager.ShowComplete();
    Tick(59);
    EXPECT_FALSE(completePanel->ActiveSelf());
    Tick();
    EXPECT_TRUE(completePanel->ActiveSelf());
}

TEST_F(GameManagerTest, ShowFailTwiceSchedulesTwoCallsWithTheStateOfOne) {
    GameManager& manager = BeginLevel();
    Tick();
    manager.ShowComplete();
    Tick(6);
    ASSERT_TRUE(completePanel->ActiveSelf());
    manager.ShowFail();
    manager.ShowFail();
    // Unlike ShowComplete, a repeated ShowFail is scheduled again. The completed panel's call has
    // already run, so the count holds just these two; both fall due 2 s later, at tick 120.
    EXPECT_EQ(manager.scene().scheduler().PendingCalls(), 2u);
    Tick(119);
    EXPECT_FALSE(failPanel->ActiveSelf());
    Tick();
    EXPECT_TRUE(failPanel->ActiveSelf());
    EXPECT_FALSE(completePanel->ActiveSelf());
    Tick(200);
    EXPECT_TRUE(failPanel->ActiveSelf());
    EXPECT_FALSE(completePanel->ActiveSelf());
}

TEST_F(GameManagerTest, LevelNumberIsReadAndWrittenThroughTheStore) {
    EXPECT_EQ(GameManager::levelno(), 1);
    GameManager::SetLevelno(12);
    EXPECT_EQ(Prefs::GetInt(kLevelKey, 0), 12);
    // Writing to the store directly shows that levelno reads it on each call and keeps no copy of
    // its own.
    Prefs::SetInt(kLevelKey, 3);
    EXPECT_EQ(GameManager::levelno(), 3);
}

TEST_F(GameManagerTest, TraceReportsPauseLevelLayoutPanelsAndOverlay) {
    Prefs::SetInt(kLevelKey, 7);
    engine::Scene& scene = NewScene("GamePlay");
    auto* manager = scene.CreateNode("GameManager")->AddComponent<GameManager>();
    Node* overlay = scene.CreateNode("Overlay");
    auto* menu = overlay->AddComponent<Menu>();
    // Only `complete` is assigned. The trace must still report the unset fail panel, as false.
    manager->complete = scene.CreateNode("Complete");
    BeginScene();
    Tick();
    const nlohmann::json tick = TraceFieldsOf(*manager, *menu);
    EXPECT_EQ(tick["paused"], true);
    EXPECT_EQ(tick["level"], 7);
    // Level 7 is the second layout of base 1, which gives the indices (1, 1).
    EXPECT_EQ(tick["layout"], nlohmann::json({{"baseid", 1}, {"setid", 1}, {"random", false}}));
    EXPECT_EQ(tick["panels"], nlohmann::json({{"complete", false}, {"fail", false}}));
    EXPECT_EQ(tick["overlay"], true);
    overlay->SetActive(false);
    // The overlay still answers once it is inactive.
    EXPECT_TRUE(menu->TracedWhileInactive());
    EXPECT_EQ(TraceFieldsOf(*menu)["overlay"], false);
}

}  // namespace
}  // namespace quiver::game
