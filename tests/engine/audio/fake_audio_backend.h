/*
 * Stands in for the audio device in tests: each call is kept in public fields that a test reads
 * back afterwards, and no sound is made.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace quiver::testing {

/// Records what the audio components ask of the device.
class FakeAudioBackend : public engine::AudioBackend {
  public:
    struct Played {
        std::string clip;
        bool loop;
        float volume;
        engine::VoiceId voice;
    };

    engine::VoiceId Play(const std::shared_ptr<const engine::AudioClip>& clip, bool loop,
                         float volume) override {
        // The id is raised before use, so the first voice already differs from kNoVoice. The clip
        // is dereferenced and must not be null.
        played.push_back({clip->name, loop, volume, ++lastVoice});
        return lastVoice;
    }
    void Stop(engine::VoiceId voice) override {
        // Stopping kNoVoice leaves no trace, so stopped lists real requests.
        if (voice != engine::kNoVoice) {
            stopped.push_back(voice);
        }
    }
    void SetMasterVolume(float volume) override { masterVolume = volume; }
    void Vibrate() override { ++vibrations; }

    std::vector<Played> played;
    std::vector<engine::VoiceId> stopped;
    // Negative, so a test can tell "not set yet" from a volume of 0.
    float masterVolume = -1.0f;
    int vibrations = 0;
    engine::VoiceId lastVoice = engine::kNoVoice;
};

}  // namespace quiver::testing
