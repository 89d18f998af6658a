#include "engine/render/gl/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "engine/render/gl/distance_field.h"

namespace quiver::engine {
namespace {

constexpr int kAtlasWidth = 1024;

/// SDL_ttf's library state, held while a font is open.
class TtfLibrary {
  public:
    TtfLibrary() {
        if (TTF_Init() != 0) {
            throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        }
    }
    ~TtfLibrary() { TTF_Quit(); }
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
};

/// A rasterised glyph with the spread's margin around it, as coverage 0..255, top row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

Bitmap Rasterise(TTF_Font* font, std::uint32_t codePoint) {
    Bitmap bitmap;
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        return bitmap;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        return bitmap;
    }
    const int spread = GlyphAtlas::kSpread;
    bitmap.width = rgba->w + 2 * spread;
    bitmap.height = rgba->h + 2 * spread;
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width * bitmap.height), 0);
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            bitmap.coverage[static_cast<std::size_t>((y + spread) * bitmap.width + x + spread)] =
                pixels[y * rgba->pitch + x * 4 + 3];
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return bitmap;
}

}  // namespace

GlyphAtlas::GlyphAtlas(const std::string& fontPath) {
    TtfLibrary library;
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), kBaseSize);
    if (font == nullptr) {
        throw std::runtime_error("cannot open font " + fontPath + ": " + TTF_GetError());
    }
    ascent_ = static_cast<float>(TTF_FontAscent(font));
    descent_ = static_cast<float>(-TTF_FontDescent(font));
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(font));
    const float boxTop = ascent_;

    // Shelf packing: glyphs left to right, a new row when one is full.
    std::vector<std::uint8_t> atlas;
    std::vector<Bitmap> bitmaps(glyphs_.size());
    std::vector<Vec2> places(glyphs_.size());
    int penX = 0;
    int penY = 0;
    int rowHeight = 0;
    for (std::uint32_t cp = kFirst; cp <= kLast; ++cp) {
        const std::size_t index = cp - kFirst;
        int advance = 0;
        if (TTF_GlyphIsProvided32(font, cp) == 0 ||
            TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
            continue;
        }
        Glyph& glyph = glyphs_[index];
        glyph.present = true;
        glyph.advance = static_cast<float>(advance);
        bitmaps[index] = Rasterise(font, cp);
        const Bitmap& bitmap = bitmaps[index];
        if (bitmap.width == 0) {
            continue;
        }
        if (penX + bitmap.width > kAtlasWidth) {
            penX = 0;
            penY += rowHeight;
            rowHeight = 0;
        }
        places[index] = Vec2(static_cast<float>(penX), static_cast<float>(penY));
        penX += bitmap.width;
        rowHeight = std::max(rowHeight, bitmap.height);
    }
    TTF_CloseFont(font);
    const int atlasHeight = std::max(penY + rowHeight, 1);
    atlas.assign(static_cast<std::size_t>(kAtlasWidth * atlasHeight), 0);

    for (std::size_t index = 0; index < glyphs_.size(); ++index) {
        const Bitmap& bitmap = bitmaps[index];
        Glyph& glyph = glyphs_[index];
        if (!glyph.present || bitmap.width == 0) {
            continue;
        }
        const std::vector<std::uint8_t> field =
            MakeDistanceField(bitmap.coverage, bitmap.width, bitmap.height, kSpread);
        const int left = static_cast<int>(places[index].x);
        const int top = static_cast<int>(places[index].y);
        for (int y = 0; y < bitmap.height; ++y) {
            std::copy_n(field.begin() + y * bitmap.width, bitmap.width,
                        atlas.begin() + (top + y) * kAtlasWidth + left);
        }
        const float w = static_cast<float>(bitmap.width);
        const float h = static_cast<float>(bitmap.height);
        // Row 0 of the upload is texture coordinate 0, so the glyph's top has the smaller v.
        glyph.uvMin = Vec2(left / static_cast<float>(kAtlasWidth), (top + h) / atlasHeight);
        glyph.uvMax = Vec2((left + w) / kAtlasWidth, top / static_cast<float>(atlasHeight));
        glyph.size = Vec2(w, h);
        glyph.offset = Vec2(-static_cast<float>(kSpread), boxTop + kSpread - h);
    }

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, atlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

GlyphAtlas::~GlyphAtlas() {
    glDeleteTextures(1, &texture_);
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(std::uint32_t codePoint) const {
    if (codePoint < kFirst || codePoint > kLast) {
        return missing_;
    }
    return glyphs_[codePoint - kFirst];
}

}  // namespace quiver::engine
