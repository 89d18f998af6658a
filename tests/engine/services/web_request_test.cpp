/*
 * Runs file URLs through the picture request and the download client, and checks that unsupported
 * or broken input ends in a reason and no result. The fixture gives each of its tests a folder of
 * its own with a good PPM and a broken PNG. Most tests read the outcome right after the call,
 * since a request is done by then, while the frame task test goes through an engine and its ticks.
 * Reachability is state shared by the whole process, so its test puts it back at the end.
 */
#include "engine/services/web_request.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/frame_task.h"
#include "engine/services/reachability.h"
#include "engine/services/web_client.h"
#include "engine/ui/raw_image.h"

namespace quiver::engine {
namespace {

namespace fs = std::filesystem;

class WebRequestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Per test and process, so parallel runs do not share files; the space tests escapes.
        dir = fs::temp_directory_path() /
              ("quiver web " + std::to_string(::getpid()) + " " +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // 2 x 1 binary PPM: a red pixel, then a blue one.
        Write("two.ppm",
              std::string("P6\n2 1\n255\n") + std::string("\xff\x00\x00\x00\x00\xff", 6));
        // Starts with the PNG signature and then holds plain text, so the file is found and the
        // failure has to come from the decoder.
        Write("broken.png", "\x89PNG\r\n\x1a\n not really");
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const char* name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string Url(const char* name) const {
        std::string url = "file://";
        for (char c : (dir / name).string()) {
            url += c == ' ' ? std::string("%20") : std::string(1, c);
        }
        return url;
    }

    fs::path dir;
};

TEST_F(WebRequestTest, AFileUrlGivesAnRgbaTexture) {
    const WebRequest request = WebRequest::GetTexture(Url("two.ppm"));
    ASSERT_TRUE(request.Done());
    ASSERT_TRUE(request.Succeeded()) << request.error();
    ASSERT_NE(request.texture(), nullptr);
    EXPECT_EQ(request.texture()->width, 2);
    EXPECT_EQ(request.texture()->height, 1);
    // PPM has no alpha, so an opaque 255 follows each RGB triple: 2 pixels x 4 channels = 8 bytes.
    EXPECT_EQ(request.texture()->pixels,
              (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
}

// The profile picture and the video panel hand a downloaded picture straight to the UI.
TEST_F(WebRequestTest, ADownloadedPictureShowsInARawImageAsItIs) {
    const WebRequest request = WebRequest::GetTexture(Url("two.ppm"));
    ASSERT_TRUE(request.Succeeded()) << request.error();
    RawImage image;
    image.texture = request.texture();
    ASSERT_FALSE(image.texture->Empty());
    EXPECT_EQ(image.texture.get(), request.texture().get());
}

TEST_F(WebRequestTest, OtherSchemesAndBadFilesFailWithAReason) {
    // The url is a std::string because some entries are built at run time from the fixture's
    // folder. The reason is a fragment looked for inside the error, not the whole message.
    const struct {
        std::string url;
        const char* reason;
    } cases[] = {
        {"http://example.com/picture.png", "unsupported URL scheme \"http\""},
        {"https://example.com/picture.png", "unsupported URL scheme \"https\""},
        {"picture.png", "not a URL"},
        {"file://example.com/picture.png", "remote host"},
        {"file:///no/such/picture.png", "no such file"},
        {"file:///tmp/%zz.png", "bad escape"},
        {Url("broken.png"), "cannot decode image"},
        {"file://" + dir.string(), "no such file"},  // a folder, and a raw space
    };
    for (const auto& c : cases) {
        const WebRequest request = WebRequest::GetTexture(c.url);
        EXPECT_TRUE(request.Done()) << c.url;
        EXPECT_FALSE(request.Succeeded()) << c.url;
        EXPECT_EQ(request.texture(), nullptr) << c.url;
        EXPECT_NE(request.error().find(c.reason), std::string::npos)
            << c.url << ": " << request.error();
    }
}

/// Downloads in a frame task, as the game's picture download does.
class Downloader : public Component {
  public:
    std::string url;
    std::shared_ptr<const Texture> got;
    bool finished = false;

    void Start() override { StartTask(Download()); }

  private:
    FrameTask Download() {
        const WebRequest request = WebRequest::GetTexture(url);
        // The request is a local of the coroutine, so it lives in the coroutine's frame across the
        // wait and the captured reference stays valid.
        co_await WaitUntil{[&request] { return request.Done(); }};
        if (request.Succeeded()) {
            got = request.texture();
        }
        // Set on success and on failure alike, so a test can tell a failed download from a task
        // that was never resumed.
        finished = true;
    }
};

TEST_F(WebRequestTest, AFrameTaskWaitsForTheRequest) {
    Engine engine([](const std::string&) { return std::make_unique<Scene>("T"); });
    engine.LoadNow("T");
    auto* good = engine.scene()->CreateNode("Good")->AddComponent<Downloader>();
    auto* bad = engine.scene()->CreateNode("Bad")->AddComponent<Downloader>();
    // The URLs must be in place before the first tick, because Start launches the download that
    // reads them.
    good->url = Url("two.ppm");
    bad->url = "http://example.com/two.ppm";
    for (int tick = 0; tick < 3; ++tick) {
        engine.Tick();
    }
    EXPECT_TRUE(good->finished);
    ASSERT_NE(good->got, nullptr);
    EXPECT_EQ(good->got->width, 2);
    EXPECT_TRUE(bad->finished);
    EXPECT_EQ(bad->got, nullptr);
}

TEST_F(WebRequestTest, TheWebClientCopiesFileUrlsAndNotifiesEverySubscriber) {
    WebClient client;
    std::vector<DownloadCompleted> seen;
    client.AddDownloadFileCompleted(
        [&seen](WebClient&, const DownloadCompleted& done) { seen.push_back(done); });
    client.DownloadFile(Url("two.ppm"), dir / "copy.ppm");
    client.DownloadFile("http://example.com/ad.mp4", dir / "ad.mp4");
    {
        // The temporary stream closes at the end of this statement, so the one-byte file exists
        // before it is stretched to 33 MiB, which is 34,603,008 bytes.
        std::ofstream(dir / "huge.bin").put('x');
        fs::resize_file(dir / "huge.bin", std::uintmax_t{33} << 20);  // sparse, so cheap
    }
    client.DownloadFile(Url("huge.bin"), dir / "huge_copy.bin");
    // Subscribers have been told by the time DownloadFile returns, so no tick or wait comes first.
    // The count is asserted before the entries are indexed.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[2].error, "");
    EXPECT_FALSE(fs::exists(dir / "huge_copy.bin"));
    EXPECT_EQ(seen[0].error, "");
    EXPECT_EQ(fs::file_size(dir / "copy.ppm"), fs::file_size(dir / "two.ppm"));
    EXPECT_NE(seen[1].error, "");
    EXPECT_FALSE(fs::exists(dir / "ad.mp4"));
}

TEST(ReachabilityTest, OfflineUnlessSetOtherwise) {
    EXPECT_FALSE(Reachability::InternetReachable());
    Reachability::SetInternetReachable(true);
    EXPECT_TRUE(Reachability::InternetReachable());
    // Returns the flag to its offline default, so a test that runs later in this process does not
    // see it set.
    Reachability::Reset();
    EXPECT_FALSE(Reachability::InternetReachable());
}

}  // namespace
}  // namespace quiver::engine
