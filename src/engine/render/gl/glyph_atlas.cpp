/*
 * Uploads a finished glyph sheet as a one-channel texture and keeps its glyph table and line
 * metrics for layout. The sheet comes from the caller, from a kept file or from a fresh build, and
 * is not needed once the constructor returns.
 */
#include "engine/render/gl/glyph_atlas.h"

#include "engine/render/gl/glyph_sheet_file.h"

namespace quiver::engine {

namespace {

GlyphSheet SheetOf(const std::string& fontPath, const std::filesystem::path& sheetFile) {
    return sheetFile.empty() ? GlyphSheet::Build(fontPath)
                             : GlyphSheetFile::LoadOrBuild(fontPath, sheetFile);
}

}  // namespace

GlyphAtlas::GlyphAtlas(const std::string& fontPath, const std::filesystem::path& sheetFile)
    : GlyphAtlas(SheetOf(fontPath, sheetFile)) {}

GlyphAtlas::GlyphAtlas(const GlyphSheet& sheet) {
    glyphs_ = sheet.glyphs;
    ascent_ = sheet.ascent;
    descent_ = sheet.descent;
    lineSkip_ = sheet.lineSkip;

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are one byte per pixel without padding; the default alignment of 4 would skew widths
    // that are not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphSheet::kWidth, sheet.height, 0, GL_RED,
                 GL_UNSIGNED_BYTE, sheet.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

GlyphAtlas::~GlyphAtlas() {
    glDeleteTextures(1, &texture_);
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(std::uint32_t codePoint) const {
    // Both ends are inclusive: kFirst maps to index 0 and kLast to the last element.
    if (codePoint < GlyphSheet::kFirst || codePoint > GlyphSheet::kLast) {
        return missing_;
    }
    return glyphs_[codePoint - GlyphSheet::kFirst];
}

}  // namespace quiver::engine
