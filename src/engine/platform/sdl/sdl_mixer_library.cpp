/*
 * Gets the table of SDL2_mixer functions, either from a library opened at run time or from the
 * linked symbols, as the build chooses. Load fills one process-wide record on its first call, and
 * later calls answer from it, failures included. Loaded only reads that record. Unload clears it
 * when a run-time library is held, so functions taken from the table must not be called after it.
 */
#include "engine/platform/sdl/sdl_mixer_library.h"

#include <SDL.h>

namespace quiver::engine {
namespace {

#ifdef QUIVER_SDL_MIXER_LIBRARY

/// Fills `function` from the loaded library; false, with the reason in `why`, without it.
template <typename Function>
bool Find(void* library, const char* name, Function& function, std::string& why) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    // Only the first missing name is kept, as later misses find `why` already filled.
    if (function == nullptr && why.empty()) {
        why = std::string("SDL2_mixer has no ") + name;
    }
    return function != nullptr;
}

bool Fill(SdlMixerLibrary& mixer, std::string& why, void*& handle) {
    void* library = SDL_LoadObject(QUIVER_SDL_MIXER_LIBRARY);
    if (library == nullptr) {
        why = std::string("cannot load SDL2_mixer (") + SDL_GetError() + ")";
        return false;
    }
    // Every lookup runs even after a miss; the loop below then rejects the library if one failed,
    // so a table in use has no null entry.
    const bool found[] = {
        Find(library, "Mix_OpenAudio", mixer.OpenAudio, why),
        Find(library, "Mix_CloseAudio", mixer.CloseAudio, why),
        Find(library, "Mix_QuerySpec", mixer.QuerySpec, why),
        Find(library, "Mix_AllocateChannels", mixer.AllocateChannels, why),
        Find(library, "Mix_QuickLoad_RAW", mixer.QuickLoadRaw, why),
        Find(library, "Mix_FreeChunk", mixer.FreeChunk, why),
        Find(library, "Mix_PlayChannelTimed", mixer.PlayChannelTimed, why),
        Find(library, "Mix_HaltChannel", mixer.HaltChannel, why),
        Find(library, "Mix_Volume", mixer.Volume, why),
        Find(library, "Mix_MasterVolume", mixer.MasterVolume, why),
        Find(library, "Mix_Pause", mixer.Pause, why),
        Find(library, "Mix_Resume", mixer.Resume, why),
        Find(library, "Mix_PauseMusic", mixer.PauseMusic, why),
        Find(library, "Mix_ResumeMusic", mixer.ResumeMusic, why),
    };
    for (const bool one : found) {
        if (!one) {
            SDL_UnloadObject(library);
            return false;
        }
    }
    // Stored only on full success, so Unload never meets a library already let go here.
    handle = library;
    return true;
}

#else

bool Fill(SdlMixerLibrary& mixer, std::string&, void*&) {
    // Filled by position, so the order must match the fields' declaration in SdlMixerLibrary.
    mixer = {&Mix_OpenAudio,        &Mix_CloseAudio,    &Mix_QuerySpec,
             &Mix_AllocateChannels, &Mix_QuickLoad_RAW, &Mix_FreeChunk,
             &Mix_PlayChannelTimed, &Mix_HaltChannel,   &Mix_Volume,
             &Mix_MasterVolume,     &Mix_Pause,         &Mix_Resume,
             &Mix_PauseMusic,       &Mix_ResumeMusic};
    return true;
}

#endif

struct LoadedMixer {
    SdlMixerLibrary functions;
    void* handle = nullptr;  // none where the mixer is linked
    bool tried = false;
    bool found = false;
    std::string why;
};

LoadedMixer& Mixer() {
    static LoadedMixer mixer;
    return mixer;
}

}  // namespace

const SdlMixerLibrary* SdlMixerLibrary::Load(std::string& why) {
    LoadedMixer& mixer = Mixer();
    if (!mixer.tried) {
        mixer.tried = true;
        mixer.found = Fill(mixer.functions, mixer.why, mixer.handle);
    }
    why = mixer.why;
    return Loaded();
}

void SdlMixerLibrary::Unload() {
    LoadedMixer& mixer = Mixer();
    if (mixer.handle != nullptr) {
        SDL_UnloadObject(mixer.handle);
        // Clears `tried` and `found` too: Loaded then answers null and the next Load starts
        // afresh.
        mixer = LoadedMixer{};
    }
}

const SdlMixerLibrary* SdlMixerLibrary::Loaded() {
    const LoadedMixer& mixer = Mixer();
    return mixer.found ? &mixer.functions : nullptr;
}

}  // namespace quiver::engine
