#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/scene_limits.h"
#include "support/quiver_command.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

namespace fs = std::filesystem;
using quiver::testing::QuiverCommand;
using quiver::testing::QuiverOutcome;

// The largest resident size of any child this process has waited for, in bytes.
std::int64_t PeakChildResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;
}

// A scene that plays the clip at `url` from its first tick, one picture a tick.
fs::path WriteClipScene(const fs::path& file, const fs::path& clip) {
    std::ofstream(file) << R"({"scene": "Clip", "nodes": [{"name": "Ad", "components": [)"
                        << R"({"type": "VideoPlayer", "url": "file://)" << clip.string()
                        << R"(", "frameRate": 60, "looping": false, "playOnAwake": true}]}]})";
    return file;
}

// 600 pictures of 2048 x 2048 (16 MiB each decoded, 9.4 GiB in all) played to the end stay
// within the budget for decoded pictures.
TEST(VideoBudgetTest, ALongClipOfLargePicturesPlaysWithinTheBudget) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP()
        << "AddressSanitizer keeps freed memory in quarantine; measured in the plain build";
#endif
    const QuiverCommand quiver;
    const fs::path clip = quiver.dir() / "clip";
    fs::create_directories(clip);
    constexpr int kSide = 2048;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>((i / 4096) * 37);  // stripes: runs to compress
    }
    // Run-length TGA: decoded three times as fast as PNG, so the test stays short.
    const fs::path first = clip / "frame000.tga";
    ASSERT_NE(stbi_write_tga(first.c_str(), kSide, kSide, 4, pixels.data()), 0);
    for (int i = 1; i < 600; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "frame%03d.tga", i);
        fs::create_hard_link(first, clip / name);
    }
    const fs::path still = quiver.dir() / "still.png";
    std::vector<std::uint8_t> tiny(4 * 4 * 4, 200);
    ASSERT_NE(stbi_write_png(still.c_str(), 4, 4, 4, tiny.data(), 16), 0);

    const auto sim = [&quiver](const fs::path& scene, const char* frames) {
        return quiver.Run("sim --frames " + std::string(frames) + " --data-dir " +
                          QuiverCommand::Quote(quiver.dataDir()) + " -v --scene " +
                          QuiverCommand::Quote(scene));
    };
    // The same program with a picture of nothing to speak of, for what the rest takes.
    const QuiverOutcome bare = sim(WriteClipScene(quiver.dir() / "Still.json", still), "601");
    ASSERT_EQ(bare.exitCode, 0) << bare.err;
    const std::int64_t floor = PeakChildResidentBytes();

    const QuiverOutcome played = sim(WriteClipScene(quiver.dir() / "Clip.json", clip), "601");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(played.err.find("VideoPlayer"), std::string::npos) << played.err;
    const std::int64_t peak = PeakChildResidentBytes();
    const auto budget =
        static_cast<std::int64_t>(quiver::engine::SceneLimits::kMaxDecodedPictureBytes);
    EXPECT_LE(peak - floor, budget)
        << "peak " << (peak >> 20) << " MiB, without the clip " << (floor >> 20) << " MiB";
}

}  // namespace
