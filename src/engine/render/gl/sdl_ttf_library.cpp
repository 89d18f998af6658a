/*
 * Supplies a table of SDL_ttf functions, filled either from a library loaded at run time, when
 * QUIVER_SDL_TTF_LIBRARY is defined, or from the functions linked into the program. Load fills it
 * on the first call and remembers the outcome, so a failure is not tried again. Starting and
 * stopping SDL_ttf is left to the caller, through the table's Init and Quit.
 */
#include "engine/render/gl/sdl_ttf_library.h"

#include <SDL.h>

namespace quiver::engine {
namespace {

#ifdef QUIVER_SDL_TTF_LIBRARY

/// Fills `function` from the loaded library; false, with the reason in `why`, without it.
template <typename Function>
bool Find(void* library, const char* name, Function& function, std::string& why) {
    // The cast takes its type from the table member, and nothing checks it against the real
    // function, so name and member must be paired with care.
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    // Only the first missing function is reported.
    if (function == nullptr && why.empty()) {
        why = std::string("SDL2_ttf has no ") + name;
    }
    return function != nullptr;
}

bool Fill(SdlTtfLibrary& ttf, std::string& why) {
    void* library = SDL_LoadObject(QUIVER_SDL_TTF_LIBRARY);
    if (library == nullptr) {
        why = std::string("cannot load SDL2_ttf (") + SDL_GetError() + ")";
        return false;
    }
    const bool found[] = {
        Find(library, "TTF_Init", ttf.Init, why),
        Find(library, "TTF_Quit", ttf.Quit, why),
        Find(library, "TTF_OpenFont", ttf.OpenFont, why),
        Find(library, "TTF_CloseFont", ttf.CloseFont, why),
        Find(library, "TTF_FontAscent", ttf.FontAscent, why),
        Find(library, "TTF_FontDescent", ttf.FontDescent, why),
        Find(library, "TTF_FontLineSkip", ttf.FontLineSkip, why),
        Find(library, "TTF_GlyphIsProvided32", ttf.GlyphIsProvided32, why),
        Find(library, "TTF_GlyphMetrics32", ttf.GlyphMetrics32, why),
        Find(library, "TTF_RenderGlyph32_Blended", ttf.RenderGlyph32Blended, why),
    };
    for (const bool one : found) {
        if (!one) {
            // Unloading invalidates the pointers already stored, so Load must return null and not
            // the table.
            SDL_UnloadObject(library);
            return false;
        }
    }
    return true;  // kept loaded for the rest of the process
}

#else

bool Fill(SdlTtfLibrary& ttf, std::string&) {
    // Filled by position, so the order must follow the members of SdlTtfLibrary.
    ttf = {&TTF_Init,           &TTF_Quit,
           &TTF_OpenFont,       &TTF_CloseFont,
           &TTF_FontAscent,     &TTF_FontDescent,
           &TTF_FontLineSkip,   &TTF_GlyphIsProvided32,
           &TTF_GlyphMetrics32, &TTF_RenderGlyph32_Blended};
    return true;
}

#endif

struct LoadedTtf {
    SdlTtfLibrary functions;
    bool tried = false;
    bool found = false;
    std::string why;
};

}  // namespace

const SdlTtfLibrary* SdlTtfLibrary::Load(std::string& why) {
    static LoadedTtf ttf;
    if (!ttf.tried) {
        ttf.tried = true;
        ttf.found = Fill(ttf.functions, ttf.why);
    }
    // Overwrites the caller's text on each call: the stored reason after a failure, an empty
    // string after success.
    why = ttf.why;
    return ttf.found ? &ttf.functions : nullptr;
}

}  // namespace quiver::engine
