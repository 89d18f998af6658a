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

/// Installs the SDL backend with its device not open yet, making no SDL call: sounds started
/// meanwhile wait for OpenSdlAudioDevice(), and then start, those that would have ended by
/// then excepted. A window can show its first frame without waiting on the sound device.
void InstallWaitingSdlAudioBackend();
/// Opens the device for the waiting backend installed (installing one first when none waits),
/// as InstallSdlAudioBackend does; without a device what waited is dropped and the
/// silent backend goes back in (returns false).
bool OpenSdlAudioDevice();

}  // namespace quiver::engine
