/*
 * Tests a promotional video panel that stays on screen only if a clip counts as downloaded, then
 * looks for that clip once a second until it can play. The fixture builds a loader and a hidden
 * panel; a test sets the loader's isDownloaded flag, switches the panel on and reads back its
 * active state, the holder's scale and the player. Nothing here links the loader to the showing
 * component: each is reached through its own static handle. The clip is a folder of PNG frames on
 * disk, absent until a test writes it.
 */
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/reachability.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/video_player.h"
#include "game/level/level_fixture.h"
#include "game/progression/gif_ad_loading_handler.h"
#include "game/progression/gif_ad_showing_handler.h"
#include "game/screens/in_game_controller.h"
#include "game/screens/ui_manager.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace quiver::game {
namespace {

namespace fs = std::filesystem;
using engine::Node;

constexpr int kTicksPerSecond = 60;

/// The menu's video panel: Panel > Handler (the showing component, the video player) and
/// Panel > Holder > Board (the raw image), with a loader beside it.
class GifAdTest : public quiver::testing::LevelFixture {
  protected:
    GifAdTest() {
        // Clears what an interrupted earlier run may have left, so that each test starts with an
        // empty folder.
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Scene& scene = NewScene("Menu");
        loader = scene.CreateNode("Loader")->AddComponent<GifAdLoadingHandler>();
        panel = scene.CreateNode("VideoAd");
        // Hidden before its components are added, so that the test itself decides when the panel
        // is first shown.
        panel->SetActive(false);
        Node* handlerNode = scene.CreateNode("Handler", panel);
        shower = handlerNode->AddComponent<GifAdShowingHandler>();
        player = handlerNode->AddComponent<engine::VideoPlayer>();
        // The player is pointed at a clip folder that does not exist until WriteClip makes it.
        player->url = "file://" + (folder / "clip").string() + "/";
        holder = scene.CreateNode("BoardHolder", panel);
        shower->board = scene.CreateNode("Board", holder)->AddComponent<engine::RawImage>();
        shower->videoPlayer = player;
        BeginScene();
    }
    ~GifAdTest() override {
        fs::remove_all(folder);
        // Reachability is static state, so a value set by one test would otherwise reach the next.
        engine::Reachability::Reset();
    }

    /// A clip the test makes itself: three 8 x 4 frames of one grey level each.
    void WriteClip() const {
        fs::create_directories(folder / "clip");
        for (int frame = 0; frame < 3; ++frame) {
            // Each byte of frame n, alpha included, is 60 * n, giving 0, 60 and 120; a single byte
            // then tells which frame is on the board.
            std::vector<std::uint8_t> pixels(8 * 4 * 4, static_cast<std::uint8_t>(60 * frame));
            const fs::path path = folder / "clip" / ("f" + std::to_string(frame) + ".png");
            ASSERT_NE(stbi_write_png(path.string().c_str(), 8, 4, 4, pixels.data(), 8 * 4), 0);
        }
    }

    // Named after the running test, so that tests running side by side do not delete each other's
    // clips.
    const fs::path folder =
        fs::temp_directory_path() /
        ("quiver_gif_ad_test_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    GifAdLoadingHandler* loader = nullptr;
    GifAdShowingHandler* shower = nullptr;
    engine::VideoPlayer* player = nullptr;
    Node* panel = nullptr;
    Node* holder = nullptr;
};

TEST_F(GifAdTest, WithNoReadyVideoShowingThePanelLeavesItHiddenAndClearsThePreviousPage) {
    EXPECT_EQ(GifAdLoadingHandler::Instance.Get(), loader);
    EXPECT_FALSE(loader->isDownloaded);
    // Seeded with a page name so that the clearing done by showAd can be seen.
    UIManager::prevpage = "garage";
    shower->showAd();
    EXPECT_EQ(GifAdShowingHandler::Instace.Get(), shower);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(UIManager::prevpage, "");
}

TEST_F(GifAdTest, WithoutALoaderThePanelCountsAsNotReady) {
    engine.scene()->Destroy(&loader->node());
    Tick();
    panel->SetActive(true);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(GifAdTest, AReadyVideoIsCheckedEverySecondUntilPreparedThenPlays) {
    loader->isDownloaded = true;
    panel->SetActive(true);
    // Checks at 0, 1 and 2 s find no clip; it is written at 2.5 s and found at 3 s.
    const struct {
        int tick;
        float scale;
    } checks[] = {{0, 0.0f}, {60, 0.0f}, {120, 0.0f}, {150, 0.0f}, {180, 1.0f}};
    int now = 0;
    for (const auto& check : checks) {
        SCOPED_TRACE(check.tick);
        // The table holds absolute ticks, so only the difference is run: 0, 60, 60, 30 and 30.
        Tick(check.tick - now);
        now = check.tick;
        if (check.tick == 150) {
            // Written after this row's ticks, half way between two checks, so the board must stay
            // at scale 0 until tick 180.
            WriteClip();
        }
        EXPECT_EQ(holder->LocalScale(), engine::Vec3(check.scale));
        EXPECT_EQ(shower->isLoaded, check.scale == 1.0f);
        EXPECT_EQ(player->IsPlaying(), check.scale == 1.0f);
    }
    EXPECT_TRUE(log.Contains("BoardHolder"));
    ASSERT_NE(shower->board->texture, nullptr);
    EXPECT_EQ(shower->board->texture->width, 8);
    EXPECT_TRUE(panel->ActiveSelf());
    Tick(7);  // playback moves on to the second frame
    // The second frame is filled with 60 * 1; the first would read 0 and the third 120.
    EXPECT_EQ(shower->board->texture->pixels[0], 60);
}

TEST_F(GifAdTest, OnceLoadedTheFlagClearedLeavesThePanelShown) {
    // With the clip on disk beforehand, the check made on showing finds it at once, so isLoaded is
    // true without a tick.
    WriteClip();
    loader->isDownloaded = true;
    panel->SetActive(true);
    ASSERT_TRUE(shower->isLoaded);
    loader->isDownloaded = false;
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_TRUE(panel->ActiveSelf());
    shower->HideAd();
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(GifAdTest, HideAdAfterThePanelIsDestroyedDoesNothing) {
    engine.scene()->Destroy(panel);
    Tick();
    // The handle reads null once its component is gone, which is what a caller has to test before
    // using it.
    EXPECT_EQ(GifAdShowingHandler::Instace.Get(), nullptr);
    if (GifAdShowingHandler* gone = GifAdShowingHandler::Instace.Get()) {
        gone->HideAd();
    }
}

TEST_F(GifAdTest, TheDownloadStepStartsNoTransferOnlineOrOffline) {
    for (const bool online : {false, true}) {
        engine::Reachability::SetInternetReachable(online);
        loader->DownLoadAd();
        Tick(kTicksPerSecond);
        EXPECT_FALSE(loader->isDownloaded);
        // The folder was created empty and no clip is written here, so any file in it would come
        // from the download step.
        EXPECT_TRUE(fs::is_empty(folder));
    }
}

}  // namespace
}  // namespace quiver::game
