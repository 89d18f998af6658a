#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/types.h"

namespace quiver::engine {

/// One font at one size as a signed-distance-field picture in memory, with where each glyph
/// sits in it: each glyph's texels hold the distance to its outline (0.5 on the outline, more
/// inside), so text draws crisp at any size and an outline is only a lower threshold. Covers
/// printable ASCII and Latin-1.
struct GlyphSheet {
    /// Units of one font pixel in the distance field: 0.5 / kSpread per pixel.
    static constexpr int kSpread = 8;
    /// The size glyphs are rasterised at; drawn sizes scale from it.
    static constexpr int kBaseSize = 64;
    static constexpr int kWidth = 1024;
    static constexpr std::uint32_t kFirst = 32;
    static constexpr std::uint32_t kLast = 255;

    struct Glyph {
        bool present = false;
        Vec2 uvMin{0.0f};   // texture corners of the glyph's box, bottom-left ...
        Vec2 uvMax{0.0f};   // ... and top-right
        Vec2 offset{0.0f};  // box bottom-left from the pen on the baseline, base pixels
        Vec2 size{0.0f};    // box size in base pixels (spread included)
        float advance = 0.0f;
    };

    /// Rasterises the TTF file and computes the field; throws std::runtime_error when the
    /// font cannot be read.
    static GlyphSheet Build(const std::string& fontPath);

    std::array<Glyph, kLast - kFirst + 1> glyphs{};
    float ascent = 0.0f;   // base pixels above the baseline
    float descent = 0.0f;  // base pixels below it (positive)
    float lineSkip = 0.0f;
    int height = 0;                    // rows of `pixels`, each kWidth wide
    std::vector<std::uint8_t> pixels;  // row 0 is texture coordinate v = 0
};

}  // namespace quiver::engine
