#pragma once

#include <SDL_mixer.h>

#include <string>

namespace quiver::engine {

/// The functions of SDL2_mixer the game uses. Where the build says where the library is
/// (QUIVER_SDL_MIXER_LIBRARY), it is loaded when the sound device first opens, not when the
/// program starts: the decoders it is built with bring in some twenty libraries the game never
/// uses, and loading them was a good part of the start-up. Elsewhere it is linked as usual.
struct SdlMixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_MasterVolume) MasterVolume = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;

    /// The library, loaded on the first call; null when it or one of its functions cannot be
    /// found, with the reason in `why`.
    static const SdlMixerLibrary* Load(std::string& why);
    /// The library when a Load found it, else null: nothing of it can be open yet.
    static const SdlMixerLibrary* Loaded();
    /// Lets a loaded library go, with every library it brought in, when it opened nothing: on
    /// a machine without a sound device none of it stays mapped. A later Load loads it again.
    static void Unload();
};

}  // namespace quiver::engine
