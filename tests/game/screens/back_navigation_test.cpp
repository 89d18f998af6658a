/*
 * Drives the back key through the real menu and level scenes, loaded by a full engine from a fresh
 * program's library. Each case opens a page, lets it settle, calls GoBack and then runs one tick
 * before looking at the result. GoBack returns true when it found somewhere to go and false when
 * the game should quit. From a level it leads to the menu and sets GameManager::paused, which
 * makes the next level wait for a tap.
 */
#include "game/screens/back_navigation.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "game/level/game_manager.h"
#include "game/playthrough/fresh_program.h"
#include "game/screens/in_game_controller.h"
#include "game/screens/m_menu.h"
#include "game/screens/ui_manager.h"

namespace quiver::game {
namespace {

/// The back key on every page of the shipped scenes.
class BackNavigationTest : public ::testing::Test {
  protected:
    // Input keeps the screen size as static state, so it is set before any scene is loaded.
    BackNavigationTest() { engine::Input::SetScreenSize(1080, 1920); }

    void Tick(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            engine.Tick();
        }
    }
    // Looked up on each call, because loading a scene brings in a new manager and a kept reference
    // would outlive the old one.
    static UIManager& Screens() { return *UIManager::main; }
    static MMenu& Menu() { return *engine::SceneManager::ActiveScene()->FindComponent<MMenu>(); }

    // Declared before the engine, which takes its scenes from this program's library; members are
    // built in this order and destroyed in reverse.
    FreshProgram program{1};
    engine::Engine engine{program.library.Source()};
};

TEST_F(BackNavigationTest, EveryMenuPageClosesOneStepAndOnlyTheBareMenuQuits) {
    const struct {
        const char* page;
        std::function<void()> open;
        std::function<bool()> showing;
    } pages[] = {
        {"settings", [] { Menu().OnSettingsClick(true); },
         [] { return Menu().settingpg->ActiveSelf(); }},
        {"how to play", [] { Menu().OnHowToPlayClick(true); },
         [] { return Menu().howtopg->ActiveSelf(); }},
        {"garage", [] { Screens().ShowGarage(true); },
         [] { return Screens().pages[UIManager::kGaragePage]->ActiveSelf(); }},
        {"chest box", [] { Screens().ShowChestbox(true); },
         [] { return Screens().pages[UIManager::kChestBoxPage]->ActiveSelf(); }},
    };
    // Loaded once for all pages, so each back press must restore the bare menu for the next page
    // to start from.
    engine.LoadNow("Menu");
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        page.open();
        Tick(30);
        ASSERT_TRUE(page.showing());
        EXPECT_TRUE(GoBack());
        Tick(1);
        EXPECT_FALSE(page.showing());
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
        EXPECT_TRUE(Screens().pages[UIManager::kMenuPage]->ActiveSelf());
    }
    EXPECT_FALSE(GoBack()) << "from the bare menu, back quits";
}

TEST_F(BackNavigationTest, EveryPageOfALevelLeadsToTheMenuAndTheNextLevelWaitsForATap) {
    const struct {
        const char* page;
        bool paused;
        std::function<void()> open;
    } pages[] = {
        {"tap to start", true, [] {}},
        {"play", false, [] {}},
        {"level complete", false, [] { Screens().ShowComplete(); }},
        {"level fail", false, [] { Screens().ShowFail(); }},
        {"chest box", false,
         [] {
             // The chest box opens on top of the completed level, yet a single back press still
             // leads to the menu.
             Screens().ShowComplete();
             Screens().ShowChestbox(true);
         }},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        // Set before loading so that the level begins either waiting for its tap or already in
        // play.
        GameManager::paused = page.paused;
        engine.LoadNow("GamePlay");
        Tick(30);
        page.open();
        Tick(30);
        EXPECT_TRUE(GoBack());
        Tick(1);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
        // Four of the five cases begin unpaused, so there it is the way back that sets this flag.
        EXPECT_TRUE(GameManager::paused);
    }
}

TEST_F(BackNavigationTest, BackFromAWonLevelPaysItsCashAsTheMenuButtonDoes) {
    GameManager::paused = false;
    engine.LoadNow("GamePlay");
    Tick(30);
    Screens().ShowComplete();
    // Written after the panel is opened, so 70 is the amount still to be paid when back is
    // pressed; the new wallet holds 0, and the balance must come to exactly 70.
    InGameController::levelearnedcoins = 70;
    Tick(30);
    EXPECT_TRUE(GoBack());
    Tick(1);
    EXPECT_EQ(InGameController::Coins(), 70);
}

}  // namespace
}  // namespace quiver::game
