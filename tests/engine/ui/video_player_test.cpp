#include "engine/ui/video_player.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/raw_image.h"
#include "ui_fixture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace quiver::testing {
namespace {

namespace fs = std::filesystem;
using engine::VideoPlayer;

/// Writes a 4 x 2 PNG filled with one grey level.
void WritePicture(const fs::path& path, std::uint8_t grey) {
    std::vector<std::uint8_t> pixels(4 * 2 * 4, grey);
    ASSERT_NE(stbi_write_png(path.string().c_str(), 4, 2, 4, pixels.data(), 4 * 4), 0);
}

class VideoPlayerTest : public UiFixture {
  protected:
    VideoPlayerTest() {
        fs::remove_all(folder);
        fs::create_directories(folder / "clip");
        WritePicture(folder / "still.png", 10);
        WritePicture(folder / "clip" / "b.png", 20);  // name order, not writing order
        WritePicture(folder / "clip" / "a.png", 30);
        WritePicture(folder / "clip" / "c.png", 40);
    }
    ~VideoPlayerTest() override { fs::remove_all(folder); }

    std::string Url(const std::string& name) const { return "file://" + (folder / name).string(); }

    // One folder per test: ctest runs the tests of this suite side by side.
    const fs::path folder =
        fs::temp_directory_path() /
        ("quiver_video_player_test_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    VideoPlayer* player = scene().CreateNode("Ad", canvas)->AddComponent<VideoPlayer>();
};

TEST_F(VideoPlayerTest, OtherSchemesAndMissingFilesNeverPrepareAndSayWhyOnce) {
    const std::string urls[] = {"https://example.com/ad.mp4", "", Url("missing.png"),
                                Url("empty_folder"), Url("too_wide.png")};
    fs::create_directories(folder / "empty_folder");
    {
        // A tiny file that would decode into a huge picture is refused before decoding.
        std::vector<std::uint8_t> row(2049 * 4, 0);
        ASSERT_NE(stbi_write_png((folder / "too_wide.png").string().c_str(), 2049, 1, 4, row.data(),
                                 2049 * 4),
                  0);
    }
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        engine::CaptureLogSink log;
        player->url = url;
        player->Prepare();
        player->Prepare();  // asked again a second later, as a waiting panel does
        player->Play();
        EXPECT_FALSE(player->IsPrepared());
        EXPECT_FALSE(player->IsPlaying());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("/Canvas/Ad"), std::string::npos) << log.lines[0];
    }
}

TEST_F(VideoPlayerTest, ASinglePictureIsAOneFrameVideo) {
    player->url = Url("still.png");
    player->Prepare();
    ASSERT_TRUE(player->IsPrepared());
    const auto texture = player->texture();
    EXPECT_EQ(texture->width, 4);
    EXPECT_EQ(texture->height, 2);
    ASSERT_EQ(texture->pixels.size(), 4u * 2u * 4u);
    EXPECT_EQ(texture->pixels[0], 10);
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, AFolderPlaysInNameOrderIntoTheSharedTexture) {
    auto* board = scene().CreateNode("Board", canvas)->AddComponent<engine::RawImage>();
    player->url = Url("clip/");
    player->frameRate = 12.0f;  // one picture every 5 ticks
    player->Play();
    ASSERT_TRUE(player->IsPlaying());
    board->texture = player->texture();
    EXPECT_EQ(board->texture->pixels[0], 30);
    const std::uint64_t version = board->texture->version;
    for (int i = 0; i < 5; ++i) {
        engine.Tick();
    }
    EXPECT_EQ(board->texture->pixels[0], 20);
    EXPECT_GT(board->texture->version, version);
    for (int i = 0; i < 12; ++i) {
        engine.Tick();
    }
    EXPECT_EQ(board->texture->pixels[0], 30);  // past the end: back to the first picture

    player->looping = false;
    for (int i = 0; i < 15; ++i) {
        engine.Tick();
    }
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, PicturesAreDecodedAsTheirTimeComesNotAtPreparing) {
    // The fourth picture's header is whole, its data cut off: preparing cannot tell.
    WritePicture(folder / "clip" / "d.png", 50);
    fs::resize_file(folder / "clip" / "d.png", 40);
    player->url = Url("clip/");
    player->frameRate = 60.0f;  // one picture a tick
    engine::CaptureLogSink log;
    player->Play();
    ASSERT_TRUE(player->IsPlaying());
    EXPECT_TRUE(log.lines.empty());
    engine.Tick();
    EXPECT_EQ(player->texture()->pixels[0], 20);
    EXPECT_TRUE(player->IsPlaying());
    // Showing the third, it decodes the fourth ahead of its time and meets the fault there.
    engine.Tick();
    EXPECT_EQ(player->texture()->pixels[0], 40);
    EXPECT_FALSE(player->IsPlaying());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("stopped: cannot read"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("d.png"), std::string::npos) << log.lines[0];
}

TEST_F(VideoPlayerTest, AllPlayersShareOneBudgetForDecodedPictures) {
    // Two pictures of 2048 x 2048, 16 MiB each decoded, in one flat colour.
    fs::create_directories(folder / "big");
    std::vector<std::uint8_t> pixels(2048u * 2048u * 4u, 90);
    ASSERT_NE(
        stbi_write_tga((folder / "big" / "a.tga").string().c_str(), 2048, 2048, 4, pixels.data()),
        0);
    fs::copy_file(folder / "big" / "a.tga", folder / "big" / "b.tga");
    player->url = Url("big/");
    player->Prepare();
    ASSERT_TRUE(player->IsPrepared());
    EXPECT_EQ(player->reservedBytes(), 48u << 20) << "shown, decoding, one ahead";

    auto* second = scene().CreateNode("Ad2", canvas)->AddComponent<VideoPlayer>();
    second->url = Url("big/");
    engine::CaptureLogSink log;
    second->Prepare();
    EXPECT_FALSE(second->IsPrepared());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("need 32 MiB decoded and 16 MiB of the 64 MiB"), std::string::npos)
        << log.lines[0];

    // The room comes back with the first player.
    scene().Destroy(player);
    engine.Tick();
    second->url = Url("big/b.tga");
    second->Prepare();
    EXPECT_TRUE(second->IsPrepared());
    EXPECT_EQ(second->reservedBytes(), 16u << 20) << "a single picture needs only itself";
}

}  // namespace
}  // namespace quiver::testing
