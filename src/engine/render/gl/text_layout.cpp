/*
 * Breaks a text into lines and picks its scale by adding up glyph advances in base pixels. Callers
 * take Scale first, turn it into a limit with MaxWidth, then walk the text with NextLine, passing
 * each line's `next` back as `begin`. That walk and LineCount have to use the same limit, or the
 * count no longer matches the lines.
 */
#include "engine/render/gl/text_layout.h"

#include <algorithm>
#include <limits>

namespace quiver::engine {
namespace {

constexpr float kUnbounded = std::numeric_limits<float>::max();

}  // namespace

std::uint32_t TextLayout::NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) {
        return '?';
    }
    // The mask keeps the lead byte's payload bits: for C3 A9 it leaves 3, and 3 << 6 | 0x29 gives
    // 0xE9.
    std::uint32_t codePoint = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            // The offending byte is not consumed, so the next call starts with it.
            return '?';
        }
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return codePoint;
}

const TextLayout::Glyph& TextLayout::Find(std::uint32_t codePoint) const {
    const Glyph& unknown = glyphs_['?' - GlyphSheet::kFirst];
    if (codePoint < GlyphSheet::kFirst || codePoint > GlyphSheet::kLast) {
        return unknown;
    }
    const Glyph& glyph = glyphs_[codePoint - GlyphSheet::kFirst];
    return glyph.present ? glyph : unknown;
}

float TextLayout::Scale(const Text& text, float width) const {
    const float scale = text.FontPixelSize() / GlyphSheet::kBaseSize;
    if (!text.shrinkToFit) {
        return scale;
    }
    float widest = 0.0f;
    const std::string_view content = text.text;
    for (std::size_t at = 0; at < content.size();) {
        const Line line = NextLine(content, at, kUnbounded);
        widest = std::max(widest, line.width);
        at = line.next;
    }
    // Only ever shrinks: at scale 0.5 a widest line of 400 needs 200 pixels, so a width of 150
    // gives 150 / 400 = 0.375.
    return widest * scale > width && widest > 0.0f ? width / widest : scale;
}

float TextLayout::MaxWidth(const Text& text, float width, float scale) const {
    // A rectangle too narrow for any word still shows one word a line rather than nothing.
    return text.shrinkToFit ? kUnbounded : std::max(width / scale, 1.0f);
}

TextLayout::Line TextLayout::NextLine(std::string_view text, std::size_t begin,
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
        const float advance = Find(codePoint).advance;
        if (codePoint == ' ') {
            // A break here drops the space: `end` lies before it and `next` after it. With
            // advances of 10 and a limit of 35, "ab cd" yields "ab" of width 20 and goes on at
            // "c".
            atLastSpace = {begin, start, at, line.width};
            sawSpace = true;
        } else if (line.width + advance > maxWidth && line.end > begin) {
            // Reached only once the line holds a character, so every line moves forward. Without a
            // space the word is split before this character.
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

int TextLayout::LineCount(std::string_view text, float maxWidth) const {
    // An empty text has 0 lines, and a closing newline starts no further one.
    int count = 0;
    for (std::size_t at = 0; at < text.size(); at = NextLine(text, at, maxWidth).next) {
        ++count;
    }
    return count;
}

}  // namespace quiver::engine
