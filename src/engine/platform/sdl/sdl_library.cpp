/*
 * Asks the running SDL for its version, not the headers the build used.
 */
#include "engine/platform/sdl/sdl_library.h"

#include <SDL.h>

#include <fmt/format.h>

namespace quiver::engine {

std::string SdlVersion() {
    SDL_version version;
    SDL_GetVersion(&version);
    return fmt::format("{}.{}.{}", version.major, version.minor, version.patch);
}

}  // namespace quiver::engine
