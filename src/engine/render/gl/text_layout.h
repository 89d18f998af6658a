#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/render/gl/glyph_sheet.h"
#include "engine/ui/text.h"

namespace quiver::engine {

/// Where a Text's lines fall, from the glyphs' advances alone (no GL): words wrap to the
/// rectangle's width, and a label that shrinks to fit keeps to its lines and takes a smaller
/// font until the widest fits.
class TextLayout {
  public:
    using Glyph = GlyphSheet::Glyph;
    using Glyphs = std::array<Glyph, GlyphSheet::kLast - GlyphSheet::kFirst + 1>;

    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;   // one past the last character drawn
        std::size_t next = 0;  // where the following line starts
        float width = 0.0f;    // in base pixels
    };

    explicit TextLayout(const Glyphs& glyphs) : glyphs_(glyphs) {}

    /// Screen pixels per base pixel of `text` in a rectangle `width` pixels wide.
    float Scale(const Text& text, float width) const;
    /// The widest a line may be, in base pixels, at `scale`: unbounded when the text shrinks
    /// to fit instead of wrapping.
    float MaxWidth(const Text& text, float width, float scale) const;
    /// The line starting at `begin`, no wider than `maxWidth` base pixels where a space allows.
    Line NextLine(std::string_view text, std::size_t begin, float maxWidth) const;
    int LineCount(std::string_view text, float maxWidth) const;
    /// The glyph drawn for a code point: '?' for one the font lacks.
    const Glyph& Find(std::uint32_t codePoint) const;

    /// Decodes the UTF-8 character at `at` and moves past it; bad bytes read as '?'.
    static std::uint32_t NextCodePoint(std::string_view text, std::size_t& at);

  private:
    const Glyphs& glyphs_;
};

}  // namespace quiver::engine
