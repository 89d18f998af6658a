/*
 * Tests the in-game display and the wallet behind it. Coins and keys are static and live in
 * preferences, so they can be read and written with no scene at all, while the coin and level
 * labels belong to a display node and are filled in when it is shown. Begin builds that display
 * and runs one tick; anything the labels should show has to be set before it.
 */
#include "game/screens/in_game_controller.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/data/prefs.h"
#include "engine/ui/text.h"
#include "game/level/level_fixture.h"

namespace quiver::game {
namespace {

class InGameControllerTest : public quiver::testing::LevelFixture {
  protected:
    // The display belongs to the new scene, so a reference from an earlier call must not be used
    // after the next one.
    InGameController& Begin() {
        engine::Scene& scene = NewScene("GamePlay");
        display = scene.CreateNode("InGame");
        auto* hud = display->AddComponent<InGameController>();
        hud->displaycoins = scene.CreateNode("Coins", display)->AddComponent<engine::Text>();
        hud->stlvl = scene.CreateNode("Level", display)->AddComponent<engine::Text>();
        hud->endlvl = scene.CreateNode("Next", display)->AddComponent<engine::Text>();
        // The labels are attached before this point because the display writes to them as the
        // scene starts.
        BeginScene();
        Tick();
        return *hud;
    }

    engine::Node* display = nullptr;
};

TEST_F(InGameControllerTest, AFreshInstallHoldsNothing) {
    EXPECT_EQ(InGameController::Coins(), 0);
    EXPECT_EQ(InGameController::Keys(), 0);
    EXPECT_EQ(Begin().displaycoins->text, "0");
}

TEST_F(InGameControllerTest, TheWalletStoresWhatIsWrittenUnchecked) {
    for (const int coins : {250, -40, 0}) {
        InGameController::SetCoins(coins);
        EXPECT_EQ(InGameController::Coins(), coins);
        // The fallback 7 is none of the written values, so a missing key cannot pass for a stored
        // 0.
        EXPECT_EQ(engine::Prefs::GetInt("RovikGameCoins", 7), coins);
    }
    InGameController::SetKeys(3);
    EXPECT_EQ(engine::Prefs::GetInt("RovikGameKeys", 0), 3);
}

// The label is written on activation and not on each tick: after five ticks it still reads -15,
// and hiding and showing the display brings it to 120.
TEST_F(InGameControllerTest, TheCoinLabelFollowsTheBalanceOnlyWhenTheDisplayShowsAgain) {
    InGameController::SetCoins(-15);
    InGameController& hud = Begin();
    EXPECT_EQ(hud.displaycoins->text, "-15");
    InGameController::SetCoins(120);
    Tick(5);
    EXPECT_EQ(hud.displaycoins->text, "-15");
    display->SetActive(false);
    display->SetActive(true);
    EXPECT_EQ(hud.displaycoins->text, "120");
}

// The next label is the level plus one, except at the largest int, where adding one would
// overflow.
TEST_F(InGameControllerTest, LevelLabelsShowTheLevelAndTheNext) {
    const struct {
        int level;
        const char* shown;
        const char* next;
    } cases[] = {
        {7, "7", "8"},
        // A hand-edited top level is followed by itself, as completing it stores.
        {2147483647, "2147483647", "2147483647"},
    };
    for (const auto& c : cases) {
        InGameController::currentlevel = c.level;
        InGameController& hud = Begin();
        EXPECT_EQ(InGameController::main.Get(), &hud);
        EXPECT_EQ(hud.stlvl->text, c.shown);
        EXPECT_EQ(hud.endlvl->text, c.next);
    }
}

TEST_F(InGameControllerTest, HomeLoadsTheMenuAndStoresNothing) {
    InGameController& hud = Begin();
    // Counted after Begin, so that only entries added by the home button would change it.
    const auto stored = engine::Prefs::List().size();
    hud.OnHomeClick();
    Tick();
    EXPECT_EQ(engine.scene()->name(), "Menu");
    EXPECT_EQ(engine::Prefs::List().size(), stored);
}

// The new count is one more than was held, kept between 1 and 3: 1 gives 2, a full row of 3 stays
// at 3, a stray -4 gives 1 and a stray 9 gives 3.
TEST_F(InGameControllerTest, EachCompletedLevelEarnsAKeyAndAFullRowWaitsForTheChests) {
    const std::pair<int, int> earned[] = {{0, 1}, {1, 2}, {2, 3}, {3, 3}, {-4, 1}, {9, 3}};
    for (const auto& [held, now] : earned) {
        InGameController::SetKeys(held);
        EXPECT_EQ(InGameController::EarnLevelKey(), now) << held;
        EXPECT_EQ(InGameController::Keys(), now);
    }
}

}  // namespace
}  // namespace quiver::game
