/*
 * Runs the shot command as a separate process, loads the PNG it wrote and checks size and colours
 * at chosen points, or checks exit code and message when the request must fail. Shot leaves the
 * message in err_, which holds the latest run's text only, so it has to be read before the next
 * call. Colours are compared with a tolerance where rendering may round differently.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
        // The fixture's own data folder goes into every command, so no run depends on settings
        // stored elsewhere.
        const auto run = quiver_.Run("shot --data-dir " + QuiverCommand::Quote(quiver_.dataDir()) +
                                     " " + arguments);
        err_ = run.err;
        return run.exitCode;
    }
    std::string Scene(const char* file) const {
        return QuiverCommand::Quote(kFixtures / "scenes" / file);
    }

    /// A PNG read back as RGBA rows from the top; empty when it cannot be read.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgba;
        // The row is widened before multiplying, and each pixel takes four bytes: in a picture 90
        // wide, x 5 in row 155 starts at byte (155 * 90 + 5) * 4 = 55820. The caller must keep x
        // and row inside the picture.
        const unsigned char* At(int x, int row) const {
            return rgba.data() + (static_cast<std::size_t>(row) * width + x) * 4;
        }
    };
    static Picture Load(const std::filesystem::path& png) {
        Picture picture;
        int channels = 0;
        // The final 4 asks for RGBA whatever the file holds; the file's own channel count lands in
        // channels and is not used.
        unsigned char* pixels =
            stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 4);
        if (pixels != nullptr) {
            // The pixels are copied so that the decoder's buffer can be released at once. A failed
            // load skips this and leaves rgba empty, which the tests can check for.
            picture.rgba.assign(pixels, pixels + picture.width * picture.height * 4);
            stbi_image_free(pixels);
        }
        return picture;
    }

    QuiverCommand quiver_;
    // Has to stay below quiver_: members are initialised in order of declaration, and this
    // reference is taken from it.
    const std::filesystem::path& dir_ = quiver_.dir();
    std::string err_;
};

TEST_F(ShotCommandTest, WritesThePictureAtTheAskedSizeRightWayUp) {
    const std::filesystem::path png = dir_ / "shot.png";
    ASSERT_EQ(Shot("--scene " + Scene("shot_basic.json") + " --frames 2 --size 90x160 --out '" +
                   png.string() + "'"),
              0)
        << err_;
    const Picture picture = Load(png);
    // Fatal, because At would index into an empty buffer.
    ASSERT_FALSE(picture.rgba.empty());
    EXPECT_EQ(picture.width, 90);
    EXPECT_EQ(picture.height, 160);
    // The white image sits in the bottom-left quarter: image rows run top down.
    EXPECT_EQ(picture.At(5, picture.height - 5)[0], 255);
    EXPECT_EQ(picture.At(picture.width - 5, 5)[0], 0x20);
    EXPECT_EQ(picture.At(picture.width - 5, 5)[2], 0x80);
    // A picture written upside down would move the white quarter from rows 80 to 159 up to rows 0
    // to 79, and this pixel would be white.
    EXPECT_EQ(picture.At(5, 5)[0], 0x20);
}

TEST_F(ShotCommandTest, AnEsContextDrawsThePictureDesktopGlDraws) {
    const std::filesystem::path desktop = dir_ / "desktop.png";
    const std::filesystem::path es = dir_ / "es.png";
    const std::string scene = "--scene " + Scene("layers.json") + " --frames 2 --size 135x240";
    ASSERT_EQ(Shot(scene + " --out '" + desktop.string() + "'"), 0) << err_;
    ASSERT_EQ(Shot(scene + " --gles --out '" + es.string() + "'"), 0) << err_;
    const Picture a = Load(desktop);
    const Picture b = Load(es);
    // The loop uses one index for both buffers, so their sizes must agree. If neither file loaded,
    // both are 0 and the last check fails on 0 < 0.
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    // Counts channel values, not pixels: 135 x 240 x 4 gives 129600 values, so at most 1295 of
    // them may be more than 8 apart.
    int differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) {
        differing += std::abs(a.rgba[i] - b.rgba[i]) > 8 ? 1 : 0;
    }
    // Edges may round apart; the picture may not.
    EXPECT_LT(differing, static_cast<int>(a.rgba.size() / 100));
}

TEST_F(ShotCommandTest, LayersShowAPageThenAModelOnItThenAPopUpOverBoth) {
    const std::filesystem::path png = dir_ / "layers.png";
    ASSERT_EQ(Shot("--scene " + Scene("layers.json") + " --frames 2 --size 270x480 --out '" +
                   png.string() + "'"),
              0)
        << err_;
    const Picture picture = Load(png);
    ASSERT_EQ(picture.width, 270);
    ASSERT_EQ(picture.height, 480);
    struct Case {
        const char* name;
        int x;
        int row;  // from the top
        int r, g, b;
    };
    // The three points go up through the layers, so a wrong drawing order shows as the colour of
    // another layer. Alpha is not compared.
    const Case cases[] = {
        {"the page hides the world", 10, 450, 0x1F, 0x3A, 0x5F},
        {"the model stands on the page", 115, 210, 186, 107, 29},
        {"the pop-up covers the model", 120, 250, 255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned char* at = picture.At(c.x, c.row);
        EXPECT_NEAR(at[0], c.r, 8);
        EXPECT_NEAR(at[1], c.g, 8);
        EXPECT_NEAR(at[2], c.b, 8);
    }
}

TEST_F(ShotCommandTest, OverviewMapsTheWholeLevelFromAbove) {
    const std::filesystem::path png = dir_ / "overview.png";
    // The asked width of 128 is kept, but the height of 10 is not: it follows from the shape of
    // the level. With the border that is about 516 by 126 units, so some 524 rows, well above the
    // 384 required below.
    ASSERT_EQ(Shot("--scene GamePlay --no-analytics --frames 2 --overview --size 128x10 --out '" +
                   png.string() + "'"),
              0)
        << err_;
    const Picture picture = Load(png);
    ASSERT_EQ(picture.width, 128);
    // Level 1 runs some 500 units up a field about 110 wide, with a border of 8 all round.
    EXPECT_GT(picture.height, 3 * picture.width);
    // The left side wall, from above, stone blue-grey against the green ground.
    for (const int row : {picture.height / 4, picture.height / 2, 3 * picture.height / 4}) {
        // At 128 pixels for about 126 units a pixel is close to one unit, so column 10 lies just
        // inside the border of 8 and column 30 is out on the field. Comparing blue with green
        // leaves room for changes in brightness.
        SCOPED_TRACE(row);
        const unsigned char* wall = picture.At(10, row);
        EXPECT_GT(wall[2], wall[1]);
        const unsigned char* ground = picture.At(30, row);
        EXPECT_GT(ground[1], ground[2]);
    }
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
        {"safe area of three", "--scene " + Scene("shot_basic.json") + " --safe-area 1,2,3",
         "--safe-area"},
        {"negative safe area", "--scene " + Scene("shot_basic.json") + " --safe-area -4,0",
         "--safe-area"},
        {"safe area in words", "--scene " + Scene("shot_basic.json") + " --safe-area top,bottom",
         "--safe-area"},
        {"scene", "--scene " + Scene("no_such_scene.json"), "no_such_scene"},
        {"overview of a scene without walls", "--scene " + Scene("shot_basic.json") + " --overview",
         "overview"},
        {"input",
         "--scene " + Scene("shot_basic.json") + " --input '" +
             (kFixtures / "input" / "malformed.txt").string() + "'",
         "malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share this path, so a file left by one would also fail those after it.
        const std::filesystem::path png = dir_ / "never.png";
        EXPECT_NE(Shot(c.arguments + " --out '" + png.string() + "'"), 0);
        EXPECT_NE(err_.find(c.says), std::string::npos) << err_;
        EXPECT_FALSE(std::filesystem::exists(png));
    }
}

// The request itself is valid, so the exact exit code 1 is checked, where the bad requests above
// need only be non-zero.
TEST_F(ShotCommandTest, APictureThatDidNotReachTheDiskIsAnError) {
    // /dev/full takes the open and refuses the bytes, as a full disk does.
    EXPECT_EQ(Shot("--scene " + Scene("shot_basic.json") + " --size 64x64 --out /dev/full"), 1);
    EXPECT_NE(err_.find("cannot write /dev/full"), std::string::npos) << err_;
}

}  // namespace
