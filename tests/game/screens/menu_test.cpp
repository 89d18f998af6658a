/*
 * Builds a small overlay by hand, starts its scene and checks when the Menu component shows it,
 * scales its parts in, moves the hand and lets a press dismiss it. Each test picks the paused
 * flag, calls BeginOverlay, then counts ticks and reads node state. GameManager::paused is shared
 * static state: it decides whether the overlay shows at the start, and a press clears it.
 */
#include "game/screens/menu.h"

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "game/level/level_fixture.h"

namespace quiver::game {
namespace {

using engine::Node;
using engine::Vec3;

class MenuTest : public testing::LevelFixture {
  protected:
    // The flag and the menu's node lists are set before BeginScene, because the tests read the
    // overlay's visibility and the parts' zero scale right after it, with no tick between.
    Menu& BeginOverlay(bool paused) {
        GameManager::paused = paused;
        engine::Scene& scene = NewScene("GamePlay");
        overlay = scene.CreateNode("Overlay");
        title = scene.CreateNode("Title", overlay);
        button = scene.CreateNode("Play", overlay);
        hand = scene.CreateNode("Hand", overlay);
        hand->SetPosition({100.0f, 50.0f, 0.0f});
        auto* menu = overlay->AddComponent<Menu>();
        menu->hand = hand;
        menu->animatables = {title, button};
        BeginScene();
        return *menu;
    }

    Node* overlay = nullptr;
    Node* title = nullptr;
    Node* button = nullptr;
    Node* hand = nullptr;
};

TEST_F(MenuTest, LoadedUnpausedTheOverlayNeverShowsNorPopsIn) {
    BeginOverlay(false);
    EXPECT_FALSE(overlay->ActiveSelf());
    Tick(200);
    EXPECT_EQ(title->LocalScale(), Vec3(1.0f));
    EXPECT_EQ(hand->Position(), Vec3(100.0f, 50.0f, 0.0f));
}

TEST_F(MenuTest, PartsPopInAQuarterSecondApartAndTheHandWavesAfterTwoSeconds) {
    BeginOverlay(true);
    EXPECT_TRUE(overlay->ActiveInScene());
    EXPECT_EQ(title->LocalScale(), Vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(button->LocalScale(), Vec3(0.0f, 0.0f, 1.0f));
    // At 60 ticks a second the quarter-second gap is 15 ticks, so 14 find only the title growing
    // and 20 find the button growing too.
    Tick(14);
    EXPECT_GT(title->LocalScale().x, 0.0f);
    EXPECT_EQ(button->LocalScale().x, 0.0f);
    Tick(6);
    EXPECT_GT(button->LocalScale().x, 0.0f);
    Tick(99);  // 119 ticks: just short of 2 s
    EXPECT_EQ(hand->Position().x, 100.0f);
    Tick(10);
    EXPECT_GT(hand->Position().x, 100.0f);
    EXPECT_EQ(hand->Position().y, 50.0f);
}

TEST_F(MenuTest, FirstPressAnywhereStartsPlayEvenDuringThePopIn) {
    BeginOverlay(true);
    Tick(5);
    // Five ticks in, the button has yet to start growing. The press is queued and takes effect
    // during the next Tick.
    engine::Input::QueueDown({10.0f, 10.0f});
    Tick();
    EXPECT_FALSE(GameManager::paused);
    EXPECT_FALSE(overlay->ActiveSelf());
    // Once gone it stays gone, also when the game is paused again.
    GameManager::paused = true;
    Tick(10);
    EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(MenuTest, OverlayButtonsDoNotStartPlay) {
    Menu& menu = BeginOverlay(true);
    menu.OnSettingsClick();
    menu.OnUpgradesClick();
    menu.OnStoreClick();
    Tick(3);
    EXPECT_TRUE(GameManager::paused);
    EXPECT_TRUE(overlay->ActiveSelf());
}

}  // namespace
}  // namespace quiver::game
