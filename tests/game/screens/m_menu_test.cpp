/*
 * Tests the main menu: the delayed play button, the sound and vibration toggles, the sliding
 * settings panel, the back key, the video slot and the waving hand. Begin builds a small menu
 * scene by hand, with the menu component on the first of the manager's pages and its sprites,
 * images and sub-pages filled in before the scene starts. Timing is counted in ticks, sixty to the
 * second. Volume and preferences outlast a scene, so the toggle test sets them before each new
 * menu.
 */
#include "game/screens/m_menu.h"

#include <gtest/gtest.h>

#include "engine/data/prefs.h"
#include "engine/data/scene_loader.h"
#include "engine/ui/image.h"
#include "game/progression/gif_ad_showing_handler.h"
#include "game/screens/back_navigation.h"
#include "game/screens/screens_fixture.h"

namespace quiver::game {
namespace {

using engine::Vec3;

class MMenuTest : public testing::ScreensFixture {
  protected:
    MMenu& Begin() {
        engine::Scene& scene = NewScene("Menu");
        // Only the first page, the menu's own, starts active.
        screens = &BuildPages(scene, {true, false, false, false, false, false, false});
        engine::Node* page = screens->pages[0].Get();
        auto* menu = page->AddComponent<MMenu>();
        menu->audio_on = "sound";
        menu->audio_off = "mute";
        menu->vibration_on = "vibrate";
        menu->vibration_off = "cross";
        menu->audio_main = scene.CreateNode("Audio", page)->AddComponent<engine::Image>();
        menu->vibration_main = scene.CreateNode("Vibration", page)->AddComponent<engine::Image>();
        menu->settingpg = scene.CreateNode("Settings", page);
        menu->settingpg->SetActive(false);
        menu->howtopg = scene.CreateNode("HowTo", page);
        menu->howtopg->SetActive(false);
        panel = scene.CreateNode("Panel", menu->settingpg.Get());
        // This is the closed place of the settings panel; OpenMark gives the x of the open one.
        panel->SetLocalPosition({-710.0f, 200.0f, 0.0f});
        engine::Node* mark = scene.CreateNode("OpenMark", menu->settingpg.Get());
        // Its y differs from the panel's, which shows that the slide takes only x from the mark:
        // the open panel rests at (-340, 200).
        mark->SetLocalPosition({-340.0f, -50.0f, 0.0f});
        // In order: the title, the panel that slides and the mark it slides to.
        menu->animations = {scene.CreateNode("Title", page), panel, mark};
        menu->hand = scene.CreateNode("Hand", page);
        BeginScene();
        return *menu;
    }
    engine::Node& Page() const { return *screens->pages[0]; }

    UIManager* screens = nullptr;
    engine::Node* panel = nullptr;
};

TEST_F(MMenuTest, PlayIsArmedOneSecondAfterEachShowingAndDisarmedByAnAcceptedPress) {
    MMenu& menu = Begin();
    Tick(59);
    menu.OnPlayClick();
    Tick();
    // The one load counted is the menu scene itself.
    EXPECT_EQ(engine.LoadCount(), 1u) << "too early: nothing happens";
    EXPECT_TRUE(Page().ActiveSelf());

    Tick(1);  // one second since the menu showed
    EXPECT_TRUE(menu.startgame);
    menu.OnPlayClick();
    EXPECT_FALSE(menu.startgame);
    EXPECT_FALSE(Page().ActiveSelf()) << "the in-game page takes over";
    EXPECT_TRUE(screens->pages[4]->ActiveSelf());
    // The accepted press has already cleared startgame, so this one adds no load and the count
    // ends at 2, not 3.
    menu.OnPlayClick();  // a second press before the scene changes
    Tick();
    EXPECT_EQ(engine.LoadCount(), 2u);
    EXPECT_EQ(engine.scene()->name(), "GamePlay");
}

TEST_F(MMenuTest, ShowingTheMenuAgainArmsItAnewButNeverDisarmsIt) {
    MMenu& menu = Begin();
    Tick(60);
    menu.startgame = false;  // as after an accepted press
    Page().SetActive(false);
    // Hiding and showing starts the one-second wait again: still unarmed after 59 ticks, armed
    // after the 60th.
    Page().SetActive(true);
    Tick(59);
    EXPECT_FALSE(menu.startgame);
    Tick(1);
    EXPECT_TRUE(menu.startgame);
    Page().SetActive(false);
    Page().SetActive(true);
    EXPECT_TRUE(menu.startgame) << "an armed menu stays armed";
    EXPECT_EQ(UIManager::prevpage, "");
}

// Sound follows the listener's volume and vibration the stored setting, which counts as on when it
// was not stored. The cases mix the two, so a toggle reading the wrong source would be caught.
TEST_F(MMenuTest, TogglesStartFromWhatTheyControlAndFlipIt) {
    struct Case {
        float volume;
        int stored;  // -1: never stored
        bool audio;
        bool vibration;
    };
    for (const Case c : {Case{1.0f, -1, true, true}, Case{0.0f, 0, false, false},
                         Case{1.0f, 0, true, false}, Case{0.0f, 1, false, true}}) {
        engine::AudioListener::SetVolume(c.volume);
        // Removes what the toggles of the previous case stored, so that -1 really means a missing
        // key.
        engine::Prefs::DeleteKey("Rovik_Vibrate");
        if (c.stored >= 0) {
            engine::Prefs::SetInt("Rovik_Vibrate", c.stored);
        }
        MMenu& menu = Begin();
        EXPECT_EQ(menu._audio, c.audio);
        EXPECT_EQ(menu._vibration, c.vibration);
        EXPECT_EQ(menu.audio_main->sprite, c.audio ? "sound" : "mute");
        EXPECT_EQ(menu.vibration_main->sprite, c.vibration ? "vibrate" : "cross");

        // Cleared so that the Click line must come from the toggle and not from the menu's start.
        log.lines.clear();
        menu.AudioToggle();
        EXPECT_EQ(engine::AudioListener::Volume(), c.audio ? 0.0f : 1.0f);
        EXPECT_EQ(menu.audio_main->sprite, c.audio ? "mute" : "sound");
        EXPECT_TRUE(log.Contains("Click"));
        menu.VibrationToggle();
        // The fallback 7 is neither 0 nor 1, so it shows up if the toggle stored nothing.
        EXPECT_EQ(engine::Prefs::GetInt("Rovik_Vibrate", 7), c.vibration ? 0 : 1);
        EXPECT_EQ(menu.vibration_main->sprite, c.vibration ? "cross" : "vibrate");
        menu.VibrationToggle();
        EXPECT_EQ(engine::Prefs::GetInt("Rovik_Vibrate", 7), c.vibration ? 1 : 0);
    }
}

TEST_F(MMenuTest, TheSettingsPanelSlidesBetweenItsTwoPlacesInOneSecond) {
    MMenu& menu = Begin();
    menu.OnSettingsClick(true);
    EXPECT_TRUE(menu.settingpg->ActiveSelf());
    menu.OpenSettings();
    EXPECT_TRUE(menu.settingsopened);
    Tick(30);
    // Half way through, the panel must be strictly between its two places, which rules out a jump
    // at either end.
    EXPECT_GT(panel->LocalPosition().x, -710.0f);
    EXPECT_LT(panel->LocalPosition().x, -340.0f);
    Tick(30);
    EXPECT_EQ(panel->LocalPosition(), Vec3(-340.0f, 200.0f, 0.0f));
    menu.CloseSettings();
    EXPECT_FALSE(menu.settingsopened);
    Tick(60);
    EXPECT_EQ(panel->LocalPosition(), Vec3(-710.0f, 200.0f, 0.0f));
    menu.OnSettingsClick(false);
    EXPECT_FALSE(menu.settingpg->ActiveSelf());
}

// Backing out of settings also clears settingsopened, though CloseSettings is not called here.
// Both pages close without a tick in between.
TEST_F(MMenuTest, BackClosesTheOpenPageThenLeavesTheGame) {
    MMenu& menu = Begin();
    menu.OnSettingsClick(true);
    menu.OpenSettings();
    EXPECT_TRUE(GoBack());
    EXPECT_FALSE(menu.settingpg->ActiveSelf());
    EXPECT_FALSE(menu.settingsopened);
    menu.OnHowToPlayClick(true);
    EXPECT_TRUE(GoBack());
    EXPECT_FALSE(menu.howtopg->ActiveSelf());
    EXPECT_FALSE(GoBack()) << "from the menu itself, back quits";
}

TEST_F(MMenuTest, BackFromPlayGoesToTheMenuAndTheNextLevelWaitsForATap) {
    GameManager::paused = false;
    // An otherwise empty scene is enough: the way back from play needs no page or manager added
    // here.
    NewScene("GamePlay");
    BeginScene();
    EXPECT_TRUE(GoBack());
    Tick();
    EXPECT_EQ(engine.scene()->name(), "Menu");
    EXPECT_TRUE(GameManager::paused);
}

// The reference may name only the node or also the component type after a #; both must give the
// same component.
TEST_F(MMenuTest, TheVideoSlotHoldsThePromotionalPanelHowEverTheSceneNamesIt) {
    for (const char* reference : {"@/Ad", "@/Ad#GifAdShowingHandler"}) {
        engine::SceneLoader loader(QUIVER_FIXTURES_DIR "/scenes");
        // The doubled braces are fmt's escape for literal ones; only the single {} is replaced by
        // the reference.
        auto scene = loader.LoadText(fmt::format(R"({{"nodes": [
            {{"name": "Ad", "components": [{{"type": "GifAdShowingHandler"}}]}},
            {{"name": "Menu", "components": [{{"type": "MMenu", "videoad": "{}"}}]}}]}})",
                                                 reference),
                                     "menu.json");
        const auto* menu = scene->FindAny("Menu")->GetComponent<MMenu>();
        EXPECT_EQ(menu->videoad.Get(), scene->FindAny("Ad")->GetComponent<GifAdShowingHandler>())
            << reference;
    }
}

// Each way takes one second: 60 ticks bring the hand to start + 300 and 60 more bring it back.
TEST_F(MMenuTest, TheHandWavesThreeHundredUnitsToAndFro) {
    MMenu& menu = Begin();
    const float start = menu.hand->Position().x;
    Tick(60);
    EXPECT_FLOAT_EQ(menu.hand->Position().x, start + 300.0f);
    Tick(60);
    EXPECT_FLOAT_EQ(menu.hand->Position().x, start);
}

}  // namespace
}  // namespace quiver::game
