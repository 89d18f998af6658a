#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace quiver::engine {

/// Names one playing sound of a backend. A voice that ended or was stopped stays invalid: its id
/// is never reused, so stopping it late cannot cut off another sound.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

/// What the audio components need from a sound device. One backend is installed at a time
/// (AudioDevice); the headless one plays nothing.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    /// Starts `clip` on a free voice, looping until stopped when `loop` is set; `volume` 0..1 is
    /// this voice's own level under the master volume. Returns kNoVoice when nothing plays.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) = 0;
    /// Silences the voice if it still plays; ignores ended and unknown voices.
    virtual void Stop(VoiceId voice) = 0;
    /// The level of every voice, 0 (silent) to 1.
    virtual void SetMasterVolume(float volume) = 0;
    /// The device's default one-shot vibration; nothing where the device cannot vibrate.
    virtual void Vibrate() = 0;
};

}  // namespace quiver::engine
