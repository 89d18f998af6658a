#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace quiver::engine {

/// Opens the sound device (SDL2_mixer) and the first haptic device, and installs a backend on
/// them in AudioDevice, with the clips the global ClipLibrary holds made ready to play. It
/// initialises SDL's audio itself, so it may come before or after the window. Without a sound
/// device it logs one line saying why and leaves the silent backend in place (returns false);
/// on SDL's dummy driver it logs that nothing will be heard; without a haptic device vibration
/// does nothing. Before SDL_Quit, call AudioDevice::Reset() to close the devices.
bool InstallSdlAudioBackend();

}  // namespace quiver::engine
