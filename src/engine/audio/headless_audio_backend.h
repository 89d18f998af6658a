#pragma once

#include "engine/audio/audio_backend.h"

namespace quiver::engine {

/// The backend of tests and headless runs: plays nothing, records nothing.
class HeadlessAudioBackend : public AudioBackend {
  public:
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetMasterVolume(float volume) override;
    void Vibrate() override;
};

}  // namespace quiver::engine
