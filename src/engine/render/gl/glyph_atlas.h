#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/gl/gl_api.h"

namespace quiver::engine {

/// One font at one size as a signed-distance-field texture: each glyph's texels hold the
/// distance to its outline (0.5 on the outline, more inside), so text draws crisp at any size
/// and an outline is only a lower threshold. Covers printable ASCII and Latin-1.
class GlyphAtlas {
  public:
    /// Units of one font pixel in the distance field: 0.5 / kSpread per pixel.
    static constexpr int kSpread = 8;
    /// The size glyphs are rasterised at; drawn sizes scale from it.
    static constexpr int kBaseSize = 64;

    struct Glyph {
        bool present = false;
        Vec2 uvMin{0.0f};   // texture corners of the glyph's box, bottom-left ...
        Vec2 uvMax{0.0f};   // ... and top-right
        Vec2 offset{0.0f};  // box bottom-left from the pen on the baseline, base pixels
        Vec2 size{0.0f};    // box size in base pixels (spread included)
        float advance = 0.0f;
    };

    /// Loads the TTF file and builds the texture; throws std::runtime_error when it cannot.
    explicit GlyphAtlas(const std::string& fontPath);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    GLuint texture() const { return texture_; }
    /// The glyph of a code point; one without `present` for characters outside the atlas.
    const Glyph& Find(std::uint32_t codePoint) const;
    float ascent() const { return ascent_; }    // base pixels above the baseline
    float descent() const { return descent_; }  // base pixels below it (positive)
    float lineSkip() const { return lineSkip_; }

  private:
    static constexpr std::uint32_t kFirst = 32;
    static constexpr std::uint32_t kLast = 255;

    std::array<Glyph, kLast - kFirst + 1> glyphs_{};
    Glyph missing_{};
    GLuint texture_ = 0;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineSkip_ = 0.0f;
};

}  // namespace quiver::engine
