/*
 * Exercises UIManager over plain numbered pages: which pages each switch shows or hides, when
 * failing vibrates, when sounds play, and what the trace reports. Begin builds a new scene with
 * the given pages active and starts it, after which a test calls the manager and compares the
 * shown flags slot by slot. Preferences, volume and UIManager::main live outside the scene, so
 * tests set or clear them before Begin where they matter.
 */
#include "game/screens/ui_manager.h"

#include <gtest/gtest.h>

#include "engine/data/prefs.h"
#include "game/screens/screens_fixture.h"
#include "support/trace_fields.h"

namespace quiver::game {
namespace {

using Pages = std::vector<bool>;
using quiver::testing::TraceFieldsOf;

class UIManagerTest : public testing::ScreensFixture {
  protected:
    UIManager& Begin(const Pages& active) {
        UIManager& screens = BuildPages(NewScene("Menu"), active);
        BeginScene();
        return screens;
    }
};

TEST_F(UIManagerTest, EachSwitchTouchesOnlyThePagesItNames) {
    struct Case {
        const char* name;
        void (*act)(UIManager&);
        Pages before;
        Pages after;
    };
    // The lists run from slot 0 to slot 6, and the starting states are picked so that a page
    // switched by mistake shows up. ShowInGame starts with everything on but slot 4: slot 0 must
    // go off, slot 4 on, and the other five stay. Hiding an already hidden garage must change
    // nothing.
    const Case cases[] = {
        {"ShowInGame",
         [](UIManager& m) { m.ShowInGame(); },
         {true, true, true, true, false, true, true},
         {false, true, true, true, true, true, true}},
        {"ShowComplete keeps the menu",
         [](UIManager& m) { m.ShowComplete(); },
         {true, false, false, false, true, false, false},
         {true, true, false, false, false, false, false}},
        {"ShowFail",
         [](UIManager& m) { m.ShowFail(); },
         {false, false, false, true, true, true, true},
         {false, false, true, true, false, true, true}},
        {"ShowGarage(true)",
         [](UIManager& m) { m.ShowGarage(true); },
         Pages(7, false),
         {false, false, false, true, false, false, false}},
        {"ShowGarage(false) on a hidden garage",
         [](UIManager& m) { m.ShowGarage(false); },
         {true, false, true, false, true, false, true},
         {true, false, true, false, true, false, true}},
        {"ShowChestbox(true)",
         [](UIManager& m) { m.ShowChestbox(true); },
         Pages(7, false),
         {false, false, false, false, false, false, true}},
        {"ShowChestbox(false)",
         [](UIManager& m) { m.ShowChestbox(false); },
         Pages(7, true),
         {true, true, true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        // A new scene and manager per row, so no page state leaks from one case into the next.
        UIManager& screens = Begin(c.before);
        c.act(screens);
        EXPECT_EQ(Shown(screens), c.after) << c.name;
    }
}

TEST_F(UIManagerTest, FailVibratesUnlessThePlayerSwitchedItOff) {
    struct Case {
        // Only tells a missing key from a stored one and labels a failure; the number written is
        // `value`.
        const char* stored;  // nullptr: never stored
        int value;
        bool vibrates;
    };
    // A missing setting counts as on. Once stored, 1 alone vibrates, so 2 is silent just like 0.
    for (const Case c :
         {Case{nullptr, 0, true}, Case{"1", 1, true}, Case{"0", 0, false}, Case{"2", 2, false}}) {
        // Preferences outlast a pass of the loop, so the key is removed for the first case to
        // really have none.
        engine::Prefs::DeleteKey("Rovik_Vibrate");
        if (c.stored != nullptr) {
            engine::Prefs::SetInt("Rovik_Vibrate", c.value);
        }
        // Log lines and notices pile up across cases; clearing both makes the expected count
        // exactly 0 or 1.
        log.lines.clear();
        notices.clear();
        UIManager& screens = Begin(Pages(7, false));
        // Gives ShowFail a visible in-game page to hide, so the final list proves both halves of
        // the switch.
        screens.pages[4]->SetActive(true);
        screens.ShowFail();
        EXPECT_EQ(log.Contains("VIBRATE"), c.vibrates) << (c.stored ? c.stored : "none");
        EXPECT_EQ(Notices("vibrate"), c.vibrates ? 1 : 0);
        EXPECT_EQ(Shown(screens), Pages({false, false, true, false, false, false, false}));
    }
}

TEST_F(UIManagerTest, SoundsPlayOnlyWhenAskedFor) {
    UIManager& screens = Begin({true, false, false, false, true, false, false});
    // Stopping a sound that has not started is allowed and leaves it stopped.
    screens.MenuSound(false);
    EXPECT_FALSE(SoundOf(screens, 0).IsPlaying());
    screens.MenuSound(true);
    EXPECT_TRUE(SoundOf(screens, 0).IsPlaying());
    screens.MenuSound(false);
    EXPECT_FALSE(SoundOf(screens, 0).IsPlaying());

    screens.ShowInGame();
    screens.InGameSound(true);
    EXPECT_TRUE(SoundOf(screens, 4).IsPlaying());
    screens.InGameSound(false);
    EXPECT_FALSE(SoundOf(screens, 4).IsPlaying());

    // Showing the fail page is silent; the fail sound is its own request.
    screens.ShowFail();
    EXPECT_FALSE(SoundOf(screens, 2).IsPlaying());
    screens.PlayFailSound();
    EXPECT_TRUE(SoundOf(screens, 2).IsPlaying());
}

TEST_F(UIManagerTest, AShortPageListOrAPageWithoutSoundIsSkipped) {
    // With two pages, slots 2, 4 and 6 do not exist. ShowInGame still hides slot 0, while the
    // calls aimed at missing slots do nothing, so both pages end up hidden.
    UIManager& screens = Begin({true, false});
    screens.ShowInGame();
    screens.ShowFail();
    screens.ShowChestbox(true);
    screens.PlayFailSound();
    screens.InGameSound(true);
    EXPECT_EQ(Shown(screens), Pages({false, false}));
}

TEST_F(UIManagerTest, TheLastManagerCreatedIsMainAndPrevpageStartsEmpty) {
    EXPECT_EQ(UIManager::prevpage, "");
    UIManager& first = Begin(Pages(7, false));
    EXPECT_EQ(UIManager::main.Get(), &first);
    // Creating another manager moves `main` to it; the first one does not keep the place.
    UIManager& second = Begin(Pages(7, false));
    EXPECT_EQ(UIManager::main.Get(), &second);
}

TEST_F(UIManagerTest, TraceShowsPagesWalletVolumeAndButtons) {
    // The wallet and volume are set before Begin, with distinct amounts so that coins and keys
    // cannot be confused in the trace.
    engine::Prefs::SetInt("RovikGameCoins", 70);
    engine::Prefs::SetInt("RovikGameKeys", 2);
    engine::AudioListener::SetVolume(0.0f);
    UIManager& screens = Begin({true, false, true});
    const nlohmann::json tick = TraceFieldsOf(screens);
    EXPECT_EQ(tick["pages"], nlohmann::json({true, false, true}));
    EXPECT_EQ(tick["coins"], 70);
    EXPECT_EQ(tick["keys"], 2);
    EXPECT_EQ(tick["volume"], 0.0);
    // The scene has no buttons, yet the field must still be there as an empty array.
    EXPECT_EQ(tick["buttons"], nlohmann::json::array());
}

}  // namespace
}  // namespace quiver::game
