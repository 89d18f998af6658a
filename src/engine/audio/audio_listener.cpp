/*
 * Keeps one master volume for the program and passes each change to the installed backend;
 * AudioDevice::Install reads it back for a new one.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"

namespace quiver::engine {
namespace {

float& MasterVolume() {
    static float volume = 1.0f;
    return volume;
}

}  // namespace

void AudioListener::SetVolume(float volume) {
    // NaN is tested first because std::clamp would let it through.
    MasterVolume() = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    AudioDevice::Backend().SetMasterVolume(MasterVolume());
}

float AudioListener::Volume() {
    return MasterVolume();
}

void AudioListener::Reset() {
    SetVolume(1.0f);
}

}  // namespace quiver::engine
