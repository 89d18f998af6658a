#include "engine/platform/sdl/sdl_app_lifecycle.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_mixer_library.h"

namespace quiver::engine {

bool SdlAppLifecycle::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            EnterBackground();
            return true;
        case SDL_APP_WILLENTERFOREGROUND:
            return true;  // the surface may not be back yet; wait for "did enter"
        case SDL_APP_DIDENTERFOREGROUND:
            EnterForeground();
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                EnterBackground();
                return true;
            }
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                EnterForeground();
                return true;
            }
            return false;
        default:
            return false;
    }
}

bool SdlAppLifecycle::TakeResumed() {
    const bool resumed = resumed_;
    resumed_ = false;
    return resumed;
}

void SdlAppLifecycle::EnterBackground() {
    if (background_) {
        return;
    }
    background_ = true;
    // Paused rather than stopped, so every sound and the music go on where they were.
    const SdlMixerLibrary* mixer = SdlMixerLibrary::Loaded();
    soundOpen_ = mixer != nullptr && mixer->QuerySpec(nullptr, nullptr, nullptr) != 0;
    if (soundOpen_) {
        mixer->Pause(-1);
        mixer->PauseMusic();
    }
    Log::Write("app in the background: ticks and sound paused");
}

void SdlAppLifecycle::EnterForeground() {
    if (!background_) {
        return;
    }
    background_ = false;
    resumed_ = true;
    const SdlMixerLibrary* mixer = SdlMixerLibrary::Loaded();
    if (soundOpen_ && mixer != nullptr) {  // a device that failed to open again meanwhile: none
        mixer->Resume(-1);
        mixer->ResumeMusic();
    }
    Log::Write("app in the foreground again");
}

}  // namespace quiver::engine
