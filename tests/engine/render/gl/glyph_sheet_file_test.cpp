/*
 * Checks how a glyph sheet is kept in a file and read back. LoadOrBuild gives a sheet whether or
 * not the file is usable, Read accepts just a whole file with the expected font key, and ReadKept
 * reads without ever making the file. One sheet built from the UI font is shared by the suite as
 * the reference, while each test works on a sheet file in a folder of its own.
 */
#include "engine/render/gl/glyph_sheet_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/gl/ui_pass.h"

namespace quiver::engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector rather than an exception, so a missing file
// shows up as a failed comparison.
std::vector<char> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Store(const fs::path& path, const std::vector<char>& bytes) {
    // Truncating matters for the shortened cases: the tail of a longer earlier file would
    // otherwise survive behind the new bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ExpectSameSheet(const GlyphSheet& a, const GlyphSheet& b) {
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.ascent, b.ascent);
    EXPECT_EQ(a.descent, b.descent);
    EXPECT_EQ(a.lineSkip, b.lineSkip);
    // Compared inside EXPECT_TRUE, so a mismatch does not print pixel values.
    EXPECT_TRUE(a.pixels == b.pixels);
    for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.glyphs[i].present, b.glyphs[i].present);
        // Exact equality is intended here and below: a sheet read back has to match the built one
        // without any rounding.
        EXPECT_EQ(a.glyphs[i].uvMin, b.glyphs[i].uvMin);
        EXPECT_EQ(a.glyphs[i].uvMax, b.glyphs[i].uvMax);
        EXPECT_EQ(a.glyphs[i].offset, b.glyphs[i].offset);
        EXPECT_EQ(a.glyphs[i].size, b.glyphs[i].size);
        EXPECT_EQ(a.glyphs[i].advance, b.glyphs[i].advance);
    }
}

class GlyphSheetFileTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        built_ = new GlyphSheet(GlyphSheet::Build(UiPass::kFontPath));
        // An unreadable font gives key 0 here instead of stopping the suite's set-up; the first
        // test asserts that the key is not 0.
        key_ = GlyphSheetFile::FontKey(UiPass::kFontPath).value_or(0);
    }
    static void TearDownTestSuite() { delete built_; }

    void SetUp() override {
        // The process id and test name keep parallel runs out of each other's folders; the removal
        // below clears what an earlier process with the same id may have left.
        dir_ = fs::temp_directory_path() /
               ("quiver_glyph_sheet_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "sheet.bin";
    }
    void TearDown() override { fs::remove_all(dir_); }

    static GlyphSheet* built_;
    static std::uint64_t key_;
    fs::path dir_;
    fs::path file_;
};

GlyphSheet* GlyphSheetFileTest::built_ = nullptr;
std::uint64_t GlyphSheetFileTest::key_ = 0;

TEST_F(GlyphSheetFileTest, ASheetKeptIsReadBackAsBuilt) {
    ASSERT_NE(key_, 0u);
    // The folder is still empty, so this call has to build the sheet and also leave the file
    // behind.
    const GlyphSheet first = GlyphSheetFile::LoadOrBuild(UiPass::kFontPath, file_);
    ExpectSameSheet(first, *built_);
    ASSERT_TRUE(fs::exists(file_));
    const std::optional<GlyphSheet> kept = GlyphSheetFile::Read(file_, key_);
    ASSERT_TRUE(kept.has_value());
    ExpectSameSheet(*kept, *built_);
    // Now the file exists, so the same call is checked with a kept sheet available.
    ExpectSameSheet(GlyphSheetFile::LoadOrBuild(UiPass::kFontPath, file_), *built_);
}

// Whatever is wrong with the kept file, the sheet comes out as built and the file is made
// whole again for the next start.
TEST_F(GlyphSheetFileTest, ADamagedOrStaleFileIsBuiltAnew) {
    ASSERT_TRUE(GlyphSheetFile::Write(file_, key_, *built_));
    const std::vector<char> good = Bytes(file_);
    // The cases index byte 4, cut to 40 bytes and call back(), so the good file must be clearly
    // longer than that for them to be valid and to do real damage.
    ASSERT_GT(good.size(), 1000u);
    struct Case {
        const char* name;
        std::function<void(std::vector<char>&)> damage;
    };
    const Case cases[] = {
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"cut short", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        {"header only", [](std::vector<char>& b) { b.resize(40); }},
        {"one pixel changed", [](std::vector<char>& b) { b[b.size() / 2] ^= 0x10; }},
        {"checksum changed", [](std::vector<char>& b) { b.back() ^= 1; }},
        {"bytes added", [](std::vector<char>& b) { b.insert(b.end(), 64, 'x'); }},
        {"another format", [](std::vector<char>& b) { b[4] = 99; }},
        {"not a sheet", [](std::vector<char>& b) { b.assign(5000, 'q'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy, so damage does not add up from one case to the next.
        std::vector<char> bad = good;
        c.damage(bad);
        Store(file_, bad);
        // Read must be tried before LoadOrBuild, which replaces the damaged file with a good one.
        EXPECT_FALSE(GlyphSheetFile::Read(file_, key_).has_value());
        ExpectSameSheet(GlyphSheetFile::LoadOrBuild(UiPass::kFontPath, file_), *built_);
        // This holds only while writing is deterministic: the same key and sheet must give the
        // same bytes, so a time stamp or uninitialised padding in the format would break it.
        EXPECT_TRUE(Bytes(file_) == good);
    }
}

TEST_F(GlyphSheetFileTest, ASheetOfAnotherFontIsNotUsed) {
    // The file is whole and only its key is off by one, so nothing but the key comparison can turn
    // it away.
    ASSERT_TRUE(GlyphSheetFile::Write(file_, key_ + 1, *built_));
    EXPECT_FALSE(GlyphSheetFile::Read(file_, key_).has_value());
    EXPECT_FALSE(GlyphSheetFile::FontKey((dir_ / "no-such-font.ttf").string()).has_value());
}

// Read ahead of the window, the kept sheet is only ever read: without one nothing is made.
TEST_F(GlyphSheetFileTest, TheKeptSheetIsReadAheadWhenThereIsOneAndNeverMade) {
    EXPECT_FALSE(GlyphSheetFile::ReadKept(UiPass::kFontPath, file_).has_value());
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_FALSE(UiPass::ReadKeptGlyphSheet({}).has_value());
    ASSERT_TRUE(GlyphSheetFile::Write(file_, key_, *built_));
    const std::optional<GlyphSheet> kept = GlyphSheetFile::ReadKept(UiPass::kFontPath, file_);
    ASSERT_TRUE(kept.has_value());
    ExpectSameSheet(*kept, *built_);
    // The kept file is good at this point; the refusal comes from the font, which yields no key to
    // check the file against.
    EXPECT_FALSE(GlyphSheetFile::ReadKept((dir_ / "no-such-font.ttf").string(), file_));
}

TEST_F(GlyphSheetFileTest, WithNowhereToKeepItTheSheetIsStillMade) {
    // The parent folder does not exist, so the sheet cannot be stored, and that must not cost the
    // caller the sheet itself.
    const fs::path nowhere = dir_ / "missing-folder" / "sheet.bin";
    ExpectSameSheet(GlyphSheetFile::LoadOrBuild(UiPass::kFontPath, nowhere), *built_);
    EXPECT_FALSE(fs::exists(nowhere));
    // A folder where the file should be is left alone.
    fs::create_directories(file_);
    ExpectSameSheet(GlyphSheetFile::LoadOrBuild(UiPass::kFontPath, file_), *built_);
    EXPECT_TRUE(fs::is_directory(file_));
}

}  // namespace
}  // namespace quiver::engine
