#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "support/quiver_command.h"

namespace {

using quiver::testing::QuiverCommand;

const std::filesystem::path kFixtures = QUIVER_FIXTURES_DIR;

class ShotCommandTest : public ::testing::Test {
  protected:
    /// Runs `quiver shot` with `arguments`; returns the exit code, keeps stderr in `err_`.
    int Shot(const std::string& arguments) {
        const auto run = quiver_.Run("shot --data-dir " + QuiverCommand::Quote(quiver_.dataDir()) +
                                     " " + arguments);
        err_ = run.err;
        return run.exitCode;
    }
    std::string Scene(const char* file) const {
        return QuiverCommand::Quote(kFixtures / "scenes" / file);
    }

    QuiverCommand quiver_;
    const std::filesystem::path& dir_ = quiver_.dir();
    std::string err_;
};

TEST_F(ShotCommandTest, WritesThePictureAtTheAskedSizeRightWayUp) {
    const std::filesystem::path png = dir_ / "shot.png";
    ASSERT_EQ(Shot("--scene " + Scene("shot_basic.json") + " --frames 2 --size 90x160 --out '" +
                   png.string() + "'"),
              0)
        << err_;
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 90);
    EXPECT_EQ(height, 160);
    // The white image sits in the bottom-left quarter: image rows run top down.
    const auto at = [&](int x, int row) { return pixels + (row * width + x) * 4; };
    EXPECT_EQ(at(5, height - 5)[0], 255);
    EXPECT_EQ(at(width - 5, 5)[0], 0x20);
    EXPECT_EQ(at(width - 5, 5)[2], 0x80);
    EXPECT_EQ(at(5, 5)[0], 0x20);
    stbi_image_free(pixels);
}

TEST_F(ShotCommandTest, BadRequestsSayWhyAndWriteNothing) {
    struct Case {
        const char* name;
        std::string arguments;
        const char* says;
    };
    const Case cases[] = {
        {"size", "--scene " + Scene("shot_basic.json") + " --size 90by160", "--size"},
        {"zero size", "--scene " + Scene("shot_basic.json") + " --size 0x160", "--size"},
        {"scene", "--scene " + Scene("no_such_scene.json"), "no_such_scene"},
        {"input",
         "--scene " + Scene("shot_basic.json") + " --input '" +
             (kFixtures / "input" / "malformed.txt").string() + "'",
         "malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path png = dir_ / "never.png";
        EXPECT_NE(Shot(c.arguments + " --out '" + png.string() + "'"), 0);
        EXPECT_NE(err_.find(c.says), std::string::npos) << err_;
        EXPECT_FALSE(std::filesystem::exists(png));
    }
}

}  // namespace
