#include "engine/render/gl/text_painter.h"

#include "engine/render/gl/ui_batch.h"

namespace quiver::engine {
namespace {

// The dark rim of outlined text, about a twelfth of the font size, in distance-field units.
constexpr float kOutlineThreshold = 0.5f - 5.0f * 0.5f / GlyphAtlas::kSpread;
constexpr Color kOutlineColor{0.08f, 0.09f, 0.16f, 1.0f};

/// Decodes the UTF-8 character at `at` and moves past it; bad bytes read as '?'.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) {
        return '?';
    }
    std::uint32_t codePoint = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            return '?';
        }
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return codePoint;
}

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

float TextPainter::Advance(std::uint32_t codePoint) const {
    const GlyphAtlas::Glyph& glyph = atlas_.Find(codePoint);
    return glyph.present ? glyph.advance : atlas_.Find('?').advance;
}

TextPainter::Line TextPainter::NextLine(std::string_view text, std::size_t begin,
                                        float maxWidth) const {
    Line line{begin, begin, begin, 0.0f};
    Line atLastSpace{};
    bool sawSpace = false;
    std::size_t at = begin;
    while (at < text.size()) {
        const std::size_t start = at;
        const std::uint32_t codePoint = NextCodePoint(text, at);
        if (codePoint == '\n') {
            line.next = at;
            return line;
        }
        const float advance = Advance(codePoint);
        if (codePoint == ' ') {
            atLastSpace = {begin, start, at, line.width};
            sawSpace = true;
        } else if (line.width + advance > maxWidth && line.end > begin) {
            if (sawSpace) {
                return atLastSpace;
            }
            line.next = start;
            return line;
        }
        line.width += advance;
        line.end = at;
    }
    line.next = text.size();
    return line;
}

void TextPainter::PaintLine(std::string_view text, const Line& line, Vec2 pen, float scale,
                            const Color& color, float threshold, UiBatch& batch) const {
    std::size_t at = line.begin;
    while (at < line.end) {
        const std::uint32_t codePoint = NextCodePoint(text, at);
        const GlyphAtlas::Glyph* glyph = &atlas_.Find(codePoint);
        if (!glyph->present) {
            glyph = &atlas_.Find('?');
        }
        if (glyph->size.x > 0.0f) {
            const Vec2 min = pen + glyph->offset * scale;
            batch.AddGlyph(min, min + glyph->size * scale, glyph->uvMin, glyph->uvMax, color,
                           threshold);
        }
        pen.x += glyph->advance * scale;
    }
}

void TextPainter::Paint(const Text& text, UiBatch& batch) const {
    const PixelRect rect = text.ScreenRect();
    const float fontPixels = text.FontPixelSize();
    const Color color = text.DrawColor();
    if (text.text.empty() || fontPixels <= 0.5f || color.a <= 0.0f) {
        return;
    }
    const std::string_view content = text.text;
    const float scale = fontPixels / GlyphAtlas::kBaseSize;
    // A rectangle too narrow for any word still shows one word a line rather than nothing.
    const float maxWidth = std::max(rect.Size().x / scale, 1.0f);
    int lineCount = 0;
    for (std::size_t at = 0; at < content.size(); at = NextLine(content, at, maxWidth).next) {
        ++lineCount;
    }
    const float lineHeight = atlas_.lineSkip() * scale;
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
            const Line line = NextLine(content, at, maxWidth);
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
