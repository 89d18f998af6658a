#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace quiver::engine {

enum class Waveform { kSine, kSquare, kTriangle, kSawtooth };

/// Attack, decay and release in seconds; `sustain` is the level held between decay and release.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

/// One note: held for `seconds`, then released; the pitch glides exponentially from `startHz`
/// to `endHz` over the whole sound (equal values for a steady note).
struct Tone {
    Waveform waveform = Waveform::kSine;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float seconds = 0.25f;
    float volume = 0.5f;
    Envelope envelope;
};

/// A burst of white noise; `smoothing` 0..1 low-passes it (0 hiss, 0.9 a dull thump).
struct NoiseBurst {
    float seconds = 0.05f;
    float volume = 0.3f;
    float smoothing = 0.0f;
    Envelope envelope;
};

/// A note of a sequence: a MIDI pitch (60 is middle C, kRest is silence) and its length in beats.
struct Note {
    static constexpr int kRest = -1;
    int pitch = kRest;
    float beats = 1.0f;
};

/// Mixes tones and noise into one mono buffer and hands it out as a 16-bit clip, so the game's
/// sounds are made by code at start-up instead of shipped as files. Sounds added at the same
/// time add up; the result is clipped to full scale.
class ToneSynth {
  public:
    static constexpr int kDefaultSampleRate = 22050;

    explicit ToneSynth(int sampleRate = kDefaultSampleRate);

    /// Frequency of a MIDI pitch in equal temperament (69 is A 440 Hz).
    static float PitchHz(int pitch);

    /// Mixes `tone` in from `start` seconds.
    void AddTone(const Tone& tone, float start);
    void AddNoise(const NoiseBurst& burst, float start);
    /// Plays `notes` one after another from `start` with the sound of `voice`, each held for
    /// `legato` of its length. Returns the time at which the last note's slot ends.
    float AddSequence(std::span<const Note> notes, float secondsPerBeat, const Tone& voice,
                      float start, float legato = 0.85f);

    /// Seconds of sound mixed so far, releases included.
    float Seconds() const;
    /// Everything mixed so far as a clip.
    AudioClip ToClip(std::string name) const;
    /// A clip exactly `seconds` long for looping: sound past the end is folded onto the start,
    /// so releases ring on into the next round without a click at the seam.
    AudioClip ToLoopClip(std::string name, float seconds) const;

  private:
    std::size_t SampleAt(float seconds) const;
    void Reserve(std::size_t end);
    float NextNoise();
    static AudioClip Quantise(std::string name, int sampleRate, std::span<const float> mix);

    int sampleRate_;
    std::vector<float> mix_;
    std::uint32_t noiseState_ = 0x9E3779B9u;
};

}  // namespace quiver::engine
