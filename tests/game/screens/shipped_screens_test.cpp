/*
 * Loads the real Menu and GamePlay scenes through the engine and checks what the player would find
 * there: the page slots, the audio and vibration toggles, the bow icons' colours and the logo.
 * Tests load a scene by name, look up its components and read them, often after a second load to
 * see which settings survive. Each load builds the scene again, so component pointers must be
 * looked up anew afterwards.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/playthrough/fresh_program.h"
#include "game/progression/bow_shape.h"
#include "game/progression/garage_manager.h"
#include "game/screens/in_game_controller.h"
#include "game/screens/m_menu.h"
#include "game/screens/ui_manager.h"
#include "support/allocation_counter.h"

namespace quiver::game {
namespace {

/// The shipped scenes as the program meets them, one screen at a time.
class ShippedScreensTest : public ::testing::Test {
  protected:
    // Set before a test loads its first scene, so the layout always starts from this portrait
    // size.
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
        // Fatal, because the lines below dereference the pointer.
        ASSERT_NE(screens, nullptr);
        ASSERT_EQ(screens->pages.size(), static_cast<std::size_t>(UIManager::kPageCount));
        for (const auto& page : screens->pages) {
            EXPECT_TRUE(page) << "every page is a node of the scene";
        }
        Tick(180);  // past every entrance
        // Created only after 180 ticks, or 3 s, so allocations made by loading and entrances are
        // not counted. The next 60 ticks, one second of an idle screen, must make none.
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
            // An empty slot is recorded as an empty name instead of being dereferenced, so it
            // shows up as a mismatch at its own index.
            names[scene].push_back(page ? page->name() : "");
        }
    }
    ASSERT_EQ(names[0].size(), static_cast<std::size_t>(UIManager::kPageCount));
    EXPECT_EQ(names[0][UIManager::kMenuPage], "Menu");
    EXPECT_EQ(names[1][UIManager::kMenuPage], "TapToStart");
    // The first slot differs by design and was checked just above. Copying one name over the other
    // lets a single comparison cover the remaining slots and both lengths.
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
    // The earlier pointer belonged to a scene that two loads have since replaced. The new menu
    // must read the silence left by the toggle and show the off sprite, with vibration untouched.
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
    // A new menu starts from fresh labels, so OFF here has to come from state kept outside the
    // scene: the silent game for audio and the stored setting for vibration.
    engine.LoadNow("Menu");
    menu = engine.scene()->FindComponent<MMenu>();
    EXPECT_EQ(menu->audio_state->text, "OFF") << "the game is still silent";
    EXPECT_EQ(menu->vibration_state->text, "OFF") << "as stored";
    menu->AudioToggle();
    EXPECT_EQ(menu->audio_state->text, "ON");
}

TEST_F(ShippedScreensTest, EveryBowIconDiffersFromItsNeighboursInHueOrLightness) {
    engine.LoadNow("Menu");
    const engine::Node* icons = engine.scene()->FindPath("/Garage/GarageCanvas/Window/Strip/Icons");
    ASSERT_NE(icons, nullptr);
    ASSERT_EQ(icons->ChildCount(), 15u);
    struct Look {
        float hue;    // degrees
        float value;  // 0 to 1
    };
    // Computes hue and value as in HSV: the strongest channel picks the sector and the other two
    // the place within it. Adding 6 before the fmod keeps reds that lean to blue positive: (1, 0,
    // 0.5) gives -0.5 + 6 = 5.5, or 330 degrees. A grey has no span, so it keeps hue 0 and the
    // division is skipped.
    const auto look = [](const engine::Color& c) {
        const float high = std::max({c.r, c.g, c.b});
        const float low = std::min({c.r, c.g, c.b});
        const float span = high - low;
        float hue = 0.0f;
        if (span > 0.0f) {
            hue = high == c.r   ? 60.0f * std::fmod((c.g - c.b) / span + 6.0f, 6.0f)
                  : high == c.g ? 60.0f * ((c.b - c.r) / span + 2.0f)
                                : 60.0f * ((c.r - c.g) / span + 4.0f);
        }
        return Look{hue, high};
    };
    // Written as `i + 1 < count` because the count is unsigned and subtracting 1 from zero would
    // wrap. Fifteen icons give 14 neighbouring pairs.
    for (std::size_t i = 0; i + 1 < icons->ChildCount(); ++i) {
        SCOPED_TRACE(i);
        const auto tint = [&](std::size_t at) {
            return icons->Child(at)->FindChild("Art")->GetComponent<engine::Image>()->color;
        };
        const Look a = look(tint(i));
        const Look b = look(tint(i + 1));
        // Hue is a circle, so the shorter way round counts: 350 and 10 differ by 340 one way and
        // 20 the other, giving 20. That is below 30, so such a pair would need a value gap of at
        // least 0.25.
        const float hueApart =
            std::min(std::fabs(a.hue - b.hue), 360.0f - std::fabs(a.hue - b.hue));
        EXPECT_TRUE(hueApart >= 30.0f || std::fabs(a.value - b.value) >= 0.25f)
            << hueApart << " degrees, " << std::fabs(a.value - b.value) << " in lightness";
    }
}

TEST_F(ShippedScreensTest, TheMenusBigBowIsTheChosenOne) {
    // Chosen before the load, so the logo must have the right colour without a tick. The later
    // change to bow 2 is made with the menu already open and has to show after one tick.
    GarageManager::SetCurrentbow(7);
    engine.LoadNow("Menu");
    const auto* logo = engine.scene()->FindPath("/Canvas/Menu/Logo")->GetComponent<engine::Image>();
    EXPECT_EQ(logo->color, BowColor(7));
    GarageManager::SetCurrentbow(2);  // chosen in the garage over the menu
    Tick(1);
    EXPECT_EQ(logo->color, BowColor(2));
    // Guards the checks above: if both bows shared a colour, a logo that never changed would pass.
    EXPECT_NE(BowColor(2), BowColor(7));
}

}  // namespace
}  // namespace quiver::game
