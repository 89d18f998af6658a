#pragma once

#include <cstdint>
#include <string_view>

#include "engine/render/gl/glyph_atlas.h"
#include "engine/ui/pixel_rect.h"
#include "engine/ui/text.h"

namespace quiver::engine {

class UiBatch;

/// Lays out a Text in its rectangle (words wrapped to the width, lines aligned as asked) and
/// adds its glyphs to the batch; an outlined text gets a dark rim drawn under it first.
class TextPainter {
  public:
    explicit TextPainter(const GlyphAtlas& atlas) : atlas_(atlas) {}

    void Paint(const Text& text, UiBatch& batch) const;

  private:
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;   // one past the last character drawn
        std::size_t next = 0;  // where the following line starts
        float width = 0.0f;    // in base pixels
    };

    /// The line starting at `begin`, no wider than `maxWidth` base pixels where a space allows.
    Line NextLine(std::string_view text, std::size_t begin, float maxWidth) const;
    void PaintLine(std::string_view text, const Line& line, Vec2 pen, float scale,
                   const Color& color, float threshold, UiBatch& batch) const;
    float Advance(std::uint32_t codePoint) const;

    const GlyphAtlas& atlas_;
};

}  // namespace quiver::engine
