#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/glyph_sheet.h"

namespace quiver::engine {

/// One font at one size as a signed-distance-field texture (see GlyphSheet).
class GlyphAtlas {
  public:
    static constexpr int kSpread = GlyphSheet::kSpread;
    static constexpr int kBaseSize = GlyphSheet::kBaseSize;
    using Glyph = GlyphSheet::Glyph;

    /// Loads the TTF file and builds the texture; throws std::runtime_error when it cannot.
    /// With a `sheetFile`, the sheet is read from there when it holds this font's, and kept
    /// there when it had to be made.
    explicit GlyphAtlas(const std::string& fontPath, const std::filesystem::path& sheetFile = {});
    /// The texture of a sheet made before.
    explicit GlyphAtlas(const GlyphSheet& sheet);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    GLuint texture() const { return texture_; }
    /// The glyph of a code point; one without `present` for characters outside the atlas.
    const Glyph& Find(std::uint32_t codePoint) const;
    float ascent() const { return ascent_; }    // base pixels above the baseline
    float descent() const { return descent_; }  // base pixels below it (positive)
    float lineSkip() const { return lineSkip_; }
    const std::array<Glyph, GlyphSheet::kLast - GlyphSheet::kFirst + 1>& glyphs() const {
        return glyphs_;
    }

  private:
    std::array<Glyph, GlyphSheet::kLast - GlyphSheet::kFirst + 1> glyphs_{};
    Glyph missing_{};
    GLuint texture_ = 0;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineSkip_ = 0.0f;
};

}  // namespace quiver::engine
