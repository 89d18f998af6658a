#pragma once

#include <SDL_ttf.h>

#include <string>

namespace quiver::engine {

/// The functions of SDL2_ttf the glyph sheet is made with. Where the build says where the
/// library is (QUIVER_SDL_TTF_LIBRARY), it is loaded only when a sheet has to be made: a start
/// that finds its sheet kept never maps it nor the font libraries under it. Elsewhere it is
/// linked as usual.
struct SdlTtfLibrary {
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_FontAscent) FontAscent = nullptr;
    decltype(&TTF_FontDescent) FontDescent = nullptr;
    decltype(&TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
    decltype(&TTF_GlyphMetrics32) GlyphMetrics32 = nullptr;
    decltype(&TTF_RenderGlyph32_Blended) RenderGlyph32Blended = nullptr;

    /// The library, loaded on the first call; null when it or one of its functions cannot be
    /// found, with the reason in `why`.
    static const SdlTtfLibrary* Load(std::string& why);
};

}  // namespace quiver::engine
