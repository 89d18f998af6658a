#include "engine/audio/audio_device.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/headless_audio_backend.h"

namespace quiver::engine {
namespace {

std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudioBackend>();
    return backend;
}

}  // namespace

AudioBackend& AudioDevice::Backend() {
    return *Installed();
}

void AudioDevice::Install(std::unique_ptr<AudioBackend> backend) {
    // The old backend goes first, so a device it holds is free for the new one.
    Installed().reset();
    Installed() = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
    Installed()->SetMasterVolume(AudioListener::Volume());
}

}  // namespace quiver::engine
