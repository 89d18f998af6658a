// The page ships its glyph sheet, made at build time (scripts/web), and links no font
// rasteriser: a sheet that does not match the font is reported instead of made.
#include <stdexcept>

#include "engine/render/gl/glyph_sheet.h"

namespace quiver::engine {

GlyphSheet GlyphSheet::Build(const std::string& fontPath) {
    throw std::runtime_error("no glyph sheet was shipped for " + fontPath);
}

}  // namespace quiver::engine
