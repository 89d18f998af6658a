/*
 * Places a text's lines in its rectangle and adds a quad for each glyph that has a size. Paint
 * takes the scale, width limit and line count from TextLayout, derives the block's top, then walks
 * the lines and hands each to PaintLine with the start of its baseline. y grows upward, so lower
 * lines have smaller baselines. The atlas's texture has to be the batch's current one already, as
 * nothing here calls UseTexture.
 */
#include "engine/render/gl/text_painter.h"

#include "engine/render/gl/ui_batch.h"

namespace quiver::engine {
namespace {

// The dark rim of outlined text, about a twelfth of the font size, in distance-field units.
constexpr float kOutlineThreshold = 0.5f - 5.0f * 0.5f / GlyphAtlas::kSpread;
// Paint replaces this alpha with the text's own, so the rim fades with the letters.
constexpr Color kOutlineColor{0.08f, 0.09f, 0.16f, 1.0f};

// What is neither upper nor lower ends up centred vertically, and what is neither left nor right
// horizontally.
bool IsUpper(TextAlignment a) {
    return a == TextAlignment::kUpperLeft || a == TextAlignment::kUpperCenter ||
           a == TextAlignment::kUpperRight;
}
bool IsLower(TextAlignment a) {
    return a == TextAlignment::kLowerLeft || a == TextAlignment::kLowerCenter ||
           a == TextAlignment::kLowerRight;
}
bool IsLeft(TextAlignment a) {
    return a == TextAlignment::kUpperLeft || a == TextAlignment::kMiddleLeft ||
           a == TextAlignment::kLowerLeft;
}
bool IsRight(TextAlignment a) {
    return a == TextAlignment::kUpperRight || a == TextAlignment::kMiddleRight ||
           a == TextAlignment::kLowerRight;
}

}  // namespace

void TextPainter::PaintLine(std::string_view text, const TextLayout::Line& line, Vec2 pen,
                            float scale, const Color& color, float threshold,
                            UiBatch& batch) const {
    std::size_t at = line.begin;
    while (at < line.end) {
        // Decodes and looks up glyphs just as NextLine did, so the advances add up to the width
        // the line was aligned by.
        const GlyphAtlas::Glyph* glyph = &layout_.Find(TextLayout::NextCodePoint(text, at));
        if (glyph->size.x > 0.0f) {
            const Vec2 min = pen + glyph->offset * scale;
            batch.AddGlyph(min, min + glyph->size * scale, glyph->uvMin, glyph->uvMax, color,
                           threshold);
        }
        // Applies to glyphs without a size too, which take up room but add no quad.
        pen.x += glyph->advance * scale;
    }
}

void TextPainter::Paint(const Text& text, UiBatch& batch) const {
    const PixelRect rect = text.ScreenRect();
    const float fontPixels = text.FontPixelSize();
    const Color color = text.DrawColor();
    // Also keeps out a scale near zero, which MaxWidth would divide by, and a line count of 0.
    if (text.text.empty() || fontPixels <= 0.5f || color.a <= 0.0f) {
        return;
    }
    const std::string_view content = text.text;
    const float scale = layout_.Scale(text, rect.Size().x);
    const float maxWidth = layout_.MaxWidth(text, rect.Size().x, scale);
    const int lineCount = layout_.LineCount(content, maxWidth);
    const float lineHeight = atlas_.lineSkip() * scale;
    // The last line counts by its ascent and descent, not by the line skip: 3 lines with skip 30,
    // ascent 20 and descent 6 at scale 1 make 2 * 30 + 26 = 86. Centred on y = 100, the top is 143
    // and the baselines 123, 93 and 63.
    const float blockHeight = lineHeight * static_cast<float>(lineCount - 1) +
                              (atlas_.ascent() + atlas_.descent()) * scale;
    const TextAlignment alignment = text.alignment;
    const float top = IsUpper(alignment)   ? rect.max.y
                      : IsLower(alignment) ? rect.min.y + blockHeight
                                           : rect.Center().y + blockHeight * 0.5f;
    const Color outline{kOutlineColor.r, kOutlineColor.g, kOutlineColor.b, color.a};
    // Outlines first, for every line, so no rim covers a neighbouring line's letters.
    for (int pass = text.outline ? 0 : 1; pass < 2; ++pass) {
        float baseline = top - atlas_.ascent() * scale;
        for (std::size_t at = 0; at < content.size();) {
            const TextLayout::Line line = layout_.NextLine(content, at, maxWidth);
            const float width = line.width * scale;
            const float left = IsLeft(alignment)    ? rect.min.x
                               : IsRight(alignment) ? rect.max.x - width
                                                    : rect.Center().x - width * 0.5f;
            PaintLine(content, line, Vec2(left, baseline), scale, pass == 0 ? outline : color,
                      pass == 0 ? kOutlineThreshold : 0.5f, batch);
            baseline -= lineHeight;
            at = line.next;
        }
    }
}

}  // namespace quiver::engine
