#include "engine/audio/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quiver::engine {
namespace {

/// The envelope of a note held for `held` seconds, read sample by sample: what stays the same
/// over the note is worked out once.
class EnvelopeCurve {
  public:
    EnvelopeCurve(const Envelope& envelope, float held)
        : envelope_(envelope), held_(held), releasedFrom_(AttackDecay(held)) {}

    /// The level `t` seconds into the note.
    float At(float t) const {
        if (t < held_) {
            return AttackDecay(t);
        }
        if (envelope_.release <= 0.0f) {
            return 0.0f;
        }
        return releasedFrom_ * std::max(0.0f, 1.0f - (t - held_) / envelope_.release);
    }

  private:
    float AttackDecay(float time) const {
        if (time < envelope_.attack) {
            return time / envelope_.attack;
        }
        if (time < envelope_.attack + envelope_.decay) {
            return 1.0f - (1.0f - envelope_.sustain) * (time - envelope_.attack) / envelope_.decay;
        }
        return envelope_.sustain;
    }

    Envelope envelope_;
    float held_;
    float releasedFrom_;
};

/// sin(2 pi `phase`) for a phase 0..1 without the library call: folded onto a quarter period,
/// where the sine's series to the 15th power is exact to the float the sample becomes.
double QuickSine(double phase) {
    double x = phase < 0.5 ? phase : phase - 1.0;  // -0.5..0.5 of a period
    if (x > 0.25) {
        x = 0.5 - x;
    } else if (x < -0.25) {
        x = -0.5 - x;
    }
    const double a = 2.0 * std::numbers::pi * x;  // -pi/2..pi/2
    const double a2 = a * a;
    // a - a^3/3! + a^5/5! - ... - a^15/15!, from the highest power down.
    constexpr double k3 = -1.0 / 6.0;
    constexpr double k5 = 1.0 / 120.0;
    constexpr double k7 = -1.0 / 5040.0;
    constexpr double k9 = 1.0 / 362880.0;
    constexpr double k11 = -1.0 / 39916800.0;
    constexpr double k13 = 1.0 / 6227020800.0;
    constexpr double k15 = -1.0 / 1307674368000.0;
    return a * (1.0 +
                a2 * (k3 + a2 * (k5 + a2 * (k7 + a2 * (k9 + a2 * (k11 + a2 * (k13 + a2 * k15)))))));
}

/// One period of the waveform at `phase` 0..1, in -1..1.
float Oscillate(Waveform waveform, double phase) {
    switch (waveform) {
        case Waveform::kSine:
            return static_cast<float>(QuickSine(phase));
        case Waveform::kSquare:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::kTriangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Waveform::kSawtooth:
            return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0.0f;
}

}  // namespace

ToneSynth::ToneSynth(int sampleRate) : sampleRate_(std::max(1, sampleRate)) {}

float ToneSynth::PitchHz(int pitch) {
    return 440.0f * std::pow(2.0f, static_cast<float>(pitch - 69) / 12.0f);
}

void ToneSynth::AddTone(const Tone& tone, float start) {
    const float length = std::max(0.0f, tone.seconds) + std::max(0.0f, tone.envelope.release);
    const std::size_t first = SampleAt(start);
    const std::size_t count = SampleAt(length);
    Reserve(first + count);
    const double rate = static_cast<double>(sampleRate_);
    const double glide = tone.startHz > 0.0f && tone.endHz > 0.0f
                             ? std::log(static_cast<double>(tone.endHz) / tone.startHz)
                             : 0.0;
    // The glide is exponential, so the pitch moves by one ratio every sample.
    const double ratio = count > 0 ? std::exp(glide / static_cast<double>(count)) : 1.0;
    const EnvelopeCurve envelope(tone.envelope, tone.seconds);
    double hz = tone.startHz;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(static_cast<double>(i) / rate);
        mix_[first + i] += tone.volume * envelope.At(t) * Oscillate(tone.waveform, phase);
        phase += hz / rate;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
        }
        hz *= ratio;
    }
}

void ToneSynth::AddNoise(const NoiseBurst& burst, float start) {
    const float length = std::max(0.0f, burst.seconds) + std::max(0.0f, burst.envelope.release);
    const std::size_t first = SampleAt(start);
    const std::size_t count = SampleAt(length);
    Reserve(first + count);
    const float smoothing = std::clamp(burst.smoothing, 0.0f, 0.99f);
    const EnvelopeCurve envelope(burst.envelope, burst.seconds);
    float filtered = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate_);
        filtered = smoothing * filtered + (1.0f - smoothing) * NextNoise();
        mix_[first + i] += burst.volume * envelope.At(t) * filtered;
    }
}

float ToneSynth::AddSequence(std::span<const Note> notes, float secondsPerBeat, const Tone& voice,
                             float start, float legato) {
    float time = start;
    for (const Note& note : notes) {
        const float slot = note.beats * secondsPerBeat;
        if (note.pitch != Note::kRest) {
            Tone tone = voice;
            tone.startHz = tone.endHz = PitchHz(note.pitch);
            tone.seconds = slot * legato;
            AddTone(tone, time);
        }
        time += slot;
    }
    return time;
}

float ToneSynth::Seconds() const {
    return static_cast<float>(mix_.size()) / static_cast<float>(sampleRate_);
}

AudioClip ToneSynth::ToClip(std::string name) const {
    return Quantise(std::move(name), sampleRate_, mix_);
}

AudioClip ToneSynth::ToLoopClip(std::string name, float seconds) const {
    const std::size_t length = std::max<std::size_t>(1, SampleAt(seconds));
    std::vector<float> folded(length, 0.0f);
    std::size_t at = 0;
    for (const float sample : mix_) {
        folded[at] += sample;
        at = at + 1 == length ? 0 : at + 1;
    }
    return Quantise(std::move(name), sampleRate_, folded);
}

std::size_t ToneSynth::SampleAt(float seconds) const {
    return static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * sampleRate_));
}

void ToneSynth::Reserve(std::size_t end) {
    if (mix_.size() < end) {
        mix_.resize(end, 0.0f);
    }
}

float ToneSynth::NextNoise() {
    // xorshift32: our own stream, so making sounds never moves the game's random generator.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

AudioClip ToneSynth::Quantise(std::string name, int sampleRate, std::span<const float> mix) {
    AudioClip clip{std::move(name), sampleRate, {}};
    clip.samples.reserve(mix.size());
    for (float sample : mix) {
        // Rounded half away from zero, as lround does; exact in double for every float here.
        const double scaled = static_cast<double>(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        const int rounded =
            scaled < 0.0 ? -static_cast<int>(0.5 - scaled) : static_cast<int>(scaled + 0.5);
        clip.samples.push_back(static_cast<std::int16_t>(rounded));
    }
    return clip;
}

}  // namespace quiver::engine
