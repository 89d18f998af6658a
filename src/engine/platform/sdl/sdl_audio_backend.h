#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace quiver::engine {

/// Opens the sound device (SDL2_mixer) and the first haptic device, and installs a backend on
/// them in AudioDevice. Call after SDL_Init. Without a sound device it logs why and leaves the
/// silent backend in place (returns false); without a haptic device vibration does nothing.
/// Before SDL_Quit, call AudioDevice::Reset() to close the devices.
bool InstallSdlAudioBackend();

}  // namespace quiver::engine
