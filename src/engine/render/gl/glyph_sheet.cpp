/*
 * Turns a font file into one single-channel picture of distance fields plus the data that places
 * each character. Build works in two passes: the first rasterises the code points the font
 * provides and packs their boxes into rows, the second starts once the total height is known,
 * converts each bitmap to a field and copies it into the sheet. Only the first pass needs the open
 * font, so it is closed in between. A guard object declared before the font is opened keeps
 * SDL_ttf started for the length of the call.
 */
#include "engine/render/gl/glyph_sheet.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/render/gl/distance_field.h"
#include "engine/render/gl/sdl_ttf_library.h"

namespace quiver::engine {
namespace {

/// SDL_ttf's library state, held while a font is open.
class TtfLibrary {
  public:
    // A constructor that throws never runs its destructor, so Quit is only called to match an Init
    // that succeeded.
    TtfLibrary() {
        std::string why;
        ttf_ = SdlTtfLibrary::Load(why);
        if (ttf_ == nullptr) {
            throw std::runtime_error(why);
        }
        if (ttf_->Init() != 0) {
            throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        }
    }
    ~TtfLibrary() { ttf_->Quit(); }
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;

    const SdlTtfLibrary& operator*() const { return *ttf_; }
    const SdlTtfLibrary* operator->() const { return ttf_; }

  private:
    const SdlTtfLibrary* ttf_ = nullptr;
};

/// A rasterised glyph with the spread's margin around it, as coverage 0..255, top row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// A failed render or conversion gives a bitmap of width 0, which Build treats as a glyph that has
// an advance but no picture.
Bitmap Rasterise(const SdlTtfLibrary& ttf, TTF_Font* font, std::uint32_t codePoint) {
    Bitmap bitmap;
    SDL_Surface* rendered =
        ttf.RenderGlyph32Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        return bitmap;
    }
    // RGBA32 fixes the byte order in memory on any machine, so alpha, which holds the coverage of
    // a blended render, is always byte 3 of a pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        return bitmap;
    }
    const int spread = GlyphSheet::kSpread;
    // The margin leaves room for distances outside the outline: a 30 by 70 surface becomes 46 by
    // 86, and its pixel (0, 0) lands at (8, 8).
    bitmap.width = rgba->w + 2 * spread;
    bitmap.height = rgba->h + 2 * spread;
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width * bitmap.height), 0);
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            // Source rows are stepped by pitch, as SDL may pad them beyond four bytes per pixel;
            // the target rows are packed.
            bitmap.coverage[static_cast<std::size_t>((y + spread) * bitmap.width + x + spread)] =
                pixels[y * rgba->pitch + x * 4 + 3];
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return bitmap;
}

}  // namespace

GlyphSheet GlyphSheet::Build(const std::string& fontPath) {
    GlyphSheet sheet;
    TtfLibrary library;
    TTF_Font* font = library->OpenFont(fontPath.c_str(), kBaseSize);
    if (font == nullptr) {
        throw std::runtime_error("cannot open font " + fontPath + ": " + TTF_GetError());
    }
    sheet.ascent = static_cast<float>(library->FontAscent(font));
    // SDL_ttf gives the descent as a negative number, so -14 is stored as 14.
    sheet.descent = static_cast<float>(-library->FontDescent(font));
    sheet.lineSkip = static_cast<float>(library->FontLineSkip(font));
    const float boxTop = sheet.ascent;

    // Shelf packing: glyphs left to right, a new row when one is full.
    std::vector<Bitmap> bitmaps(sheet.glyphs.size());
    std::vector<Vec2> places(sheet.glyphs.size());
    int penX = 0;
    int penY = 0;
    int rowHeight = 0;
    for (std::uint32_t cp = kFirst; cp <= kLast; ++cp) {
        const std::size_t index = cp - kFirst;
        int advance = 0;
        if (library->GlyphIsProvided32(font, cp) == 0 ||
            library->GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
            continue;
        }
        Glyph& glyph = sheet.glyphs[index];
        // Set before rasterising, so a glyph without a picture still moves the pen by its advance.
        glyph.present = true;
        glyph.advance = static_cast<float>(advance);
        bitmaps[index] = Rasterise(*library, font, cp);
        const Bitmap& bitmap = bitmaps[index];
        if (bitmap.width == 0) {
            continue;
        }
        // With penX at 1000, a box 46 wide would end at 1046, past 1024, so it opens a new row
        // below the tallest box of the finished one. A box ending exactly at 1024 still fits.
        if (penX + bitmap.width > kWidth) {
            penX = 0;
            penY += rowHeight;
            rowHeight = 0;
        }
        places[index] = Vec2(static_cast<float>(penX), static_cast<float>(penY));
        penX += bitmap.width;
        rowHeight = std::max(rowHeight, bitmap.height);
    }
    library->CloseFont(font);
    // At least one row, even for a font with none of these glyphs, so the height is never zero as
    // a divisor.
    sheet.height = std::max(penY + rowHeight, 1);
    sheet.pixels.assign(static_cast<std::size_t>(kWidth * sheet.height), 0);

    for (std::size_t index = 0; index < sheet.glyphs.size(); ++index) {
        const Bitmap& bitmap = bitmaps[index];
        Glyph& glyph = sheet.glyphs[index];
        if (!glyph.present || bitmap.width == 0) {
            continue;
        }
        const std::vector<std::uint8_t> field =
            MakeDistanceField(bitmap.coverage, bitmap.width, bitmap.height, kSpread);
        const int left = static_cast<int>(places[index].x);
        const int top = static_cast<int>(places[index].y);
        for (int y = 0; y < bitmap.height; ++y) {
            std::copy_n(field.begin() + y * bitmap.width, bitmap.width,
                        sheet.pixels.begin() + (top + y) * kWidth + left);
        }
        const float w = static_cast<float>(bitmap.width);
        const float h = static_cast<float>(bitmap.height);
        const float sheetHeight = static_cast<float>(sheet.height);
        // Row 0 of the upload is texture coordinate 0, so the glyph's top has the smaller v.
        glyph.uvMin = Vec2(left / static_cast<float>(kWidth), (top + h) / sheetHeight);
        glyph.uvMax = Vec2((left + w) / kWidth, top / sheetHeight);
        glyph.size = Vec2(w, h);
        // The box top lies kSpread above the ascent. With an ascent of 60 and a box 86 high, the
        // bottom is at 60 + 8 - 86 = -18, below the baseline.
        glyph.offset = Vec2(-static_cast<float>(kSpread), boxTop + kSpread - h);
    }
    return sheet;
}

}  // namespace quiver::engine
