#pragma once

#include <string_view>

#include "engine/render/gl/glyph_atlas.h"
#include "engine/render/gl/text_layout.h"
#include "engine/ui/pixel_rect.h"
#include "engine/ui/text.h"

namespace quiver::engine {

class UiBatch;

/// Lays out a Text in its rectangle (see TextLayout; lines aligned as asked) and adds its
/// glyphs to the batch; an outlined text gets a dark rim drawn under it first.
class TextPainter {
  public:
    explicit TextPainter(const GlyphAtlas& atlas) : atlas_(atlas), layout_(atlas.glyphs()) {}

    void Paint(const Text& text, UiBatch& batch) const;

  private:
    void PaintLine(std::string_view text, const TextLayout::Line& line, Vec2 pen, float scale,
                   const Color& color, float threshold, UiBatch& batch) const;

    const GlyphAtlas& atlas_;
    TextLayout layout_;
};

}  // namespace quiver::engine
