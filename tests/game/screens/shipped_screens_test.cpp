#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/playthrough/fresh_program.h"
#include "game/screens/in_game_controller.h"
#include "game/screens/m_menu.h"
#include "game/screens/ui_manager.h"
#include "support/allocation_counter.h"

namespace quiver::game {
namespace {

/// The shipped scenes as the program meets them, one screen at a time.
class ShippedScreensTest : public ::testing::Test {
  protected:
    ShippedScreensTest() { engine::Input::SetScreenSize(1080, 1920); }

    void Tick(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            engine.Tick();
        }
    }

    FreshProgram program{1};
    engine::Engine engine{program.library.Source()};
};

TEST_F(ShippedScreensTest, BothScenesHoldAllSevenPagesAndSteadyTicksAllocateNothing) {
    for (const char* name : {"Menu", "GamePlay"}) {
        SCOPED_TRACE(name);
        engine.LoadNow(name);
        const UIManager* screens = UIManager::main.Get();
        ASSERT_NE(screens, nullptr);
        ASSERT_EQ(screens->pages.size(), static_cast<std::size_t>(UIManager::kPageCount));
        for (const auto& page : screens->pages) {
            EXPECT_TRUE(page) << "every page is a node of the scene";
        }
        Tick(180);  // past every entrance
        quiver::testing::AllocationCounter counter;
        Tick(60);
        EXPECT_EQ(counter.count(), 0u);
    }
}

// Both scenes fill the one list of slots: the same page at every slot but the first, which is
// the main menu in one scene and the tap-to-start overlay in the other.
TEST_F(ShippedScreensTest, BothScenesPutTheSamePageAtEverySlot) {
    std::vector<std::string> names[2];
    for (int scene = 0; scene < 2; ++scene) {
        engine.LoadNow(scene == 0 ? "Menu" : "GamePlay");
        for (const auto& page : UIManager::main->pages) {
            names[scene].push_back(page ? page->name() : "");
        }
    }
    ASSERT_EQ(names[0].size(), static_cast<std::size_t>(UIManager::kPageCount));
    EXPECT_EQ(names[0][UIManager::kMenuPage], "Menu");
    EXPECT_EQ(names[1][UIManager::kMenuPage], "TapToStart");
    names[0][UIManager::kMenuPage] = names[1][UIManager::kMenuPage];
    EXPECT_EQ(names[0], names[1]);
    EXPECT_EQ(names[0][UIManager::kSparePage], "Spare");
    EXPECT_EQ(names[0][UIManager::kChestBoxPage], "ChestBox");
}

TEST_F(ShippedScreensTest, TheMenuTogglesShowTheSilencedGameAfterALevel) {
    engine.LoadNow("Menu");
    MMenu* menu = engine.scene()->FindComponent<MMenu>();
    ASSERT_NE(menu, nullptr);
    menu->AudioToggle();
    engine.LoadNow("GamePlay");
    engine.LoadNow("Menu");
    menu = engine.scene()->FindComponent<MMenu>();
    EXPECT_FALSE(menu->_audio);
    EXPECT_EQ(menu->audio_main->sprite, menu->audio_off);
    EXPECT_TRUE(menu->_vibration);
}

TEST_F(ShippedScreensTest, EachToggleSaysOnOrOffInWords) {
    engine.LoadNow("Menu");
    MMenu* menu = engine.scene()->FindComponent<MMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->audio_state && menu->vibration_state);
    EXPECT_EQ(menu->audio_state->text, "ON");
    EXPECT_EQ(menu->vibration_state->text, "ON");
    menu->VibrationToggle();
    EXPECT_EQ(menu->vibration_state->text, "OFF");
    menu->AudioToggle();
    EXPECT_EQ(menu->audio_state->text, "OFF");
    engine.LoadNow("Menu");
    menu = engine.scene()->FindComponent<MMenu>();
    EXPECT_EQ(menu->audio_state->text, "OFF") << "the game is still silent";
    EXPECT_EQ(menu->vibration_state->text, "OFF") << "as stored";
    menu->AudioToggle();
    EXPECT_EQ(menu->audio_state->text, "ON");
}

}  // namespace
}  // namespace quiver::game
