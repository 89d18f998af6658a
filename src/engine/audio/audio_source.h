#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace quiver::engine {

/// Plays one clip of the ClipLibrary, named by `clip`. A source sounds only while its node is
/// active in the scene: it falls silent when the node goes inactive or the source is destroyed,
/// and `playOnAwake` starts it again on each activation. Every Play and Stop sends an "audio"
/// notice with the node's path to the trace.
class AudioSource : public Component {
  public:
    std::string clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f;

    AudioSource() = default;
    /// Copies take the fields, not the sound playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    static void Describe(TypeBuilder<AudioSource>& t);

    void OnEnable() override;
    void OnDisable() override;

    /// Starts the clip from its beginning (restarting it if it plays). Nothing sounds while the
    /// node is inactive or when no clip has that name.
    void Play();
    void Stop();
    /// True from Play until Stop, deactivation, or the end of a clip that does not loop.
    bool IsPlaying() const;

  private:
    void Silence();
    void Notify(const char* action) const;

    VoiceId voice_ = kNoVoice;
    bool playing_ = false;
    std::int64_t startFrame_ = 0;
    float clipSeconds_ = 0.0f;
    bool reportedMissingClip_ = false;
};

}  // namespace quiver::engine
