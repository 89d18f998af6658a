#include "engine/audio/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quiver::engine {
namespace {

/// The envelope level `t` seconds into a note held for `held` seconds.
float EnvelopeLevel(const Envelope& envelope, float held, float t) {
    const auto attackDecay = [&envelope](float time) {
        if (time < envelope.attack) {
            return time / envelope.attack;
        }
        if (time < envelope.attack + envelope.decay) {
            return 1.0f - (1.0f - envelope.sustain) * (time - envelope.attack) / envelope.decay;
        }
        return envelope.sustain;
    };
    if (t < held) {
        return attackDecay(t);
    }
    if (envelope.release <= 0.0f) {
        return 0.0f;
    }
    return attackDecay(held) * std::max(0.0f, 1.0f - (t - held) / envelope.release);
}

/// One period of the waveform at `phase` 0..1, in -1..1.
float Oscillate(Waveform waveform, double phase) {
    switch (waveform) {
        case Waveform::kSine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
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
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double progress = static_cast<double>(i) / static_cast<double>(count);
        const float t = static_cast<float>(static_cast<double>(i) / rate);
        mix_[first + i] += tone.volume * EnvelopeLevel(tone.envelope, tone.seconds, t) *
                           Oscillate(tone.waveform, phase);
        phase += tone.startHz * std::exp(glide * progress) / rate;
        phase -= std::floor(phase);
    }
}

void ToneSynth::AddNoise(const NoiseBurst& burst, float start) {
    const float length = std::max(0.0f, burst.seconds) + std::max(0.0f, burst.envelope.release);
    const std::size_t first = SampleAt(start);
    const std::size_t count = SampleAt(length);
    Reserve(first + count);
    const float smoothing = std::clamp(burst.smoothing, 0.0f, 0.99f);
    float filtered = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate_);
        filtered = smoothing * filtered + (1.0f - smoothing) * NextNoise();
        mix_[first + i] +=
            burst.volume * EnvelopeLevel(burst.envelope, burst.seconds, t) * filtered;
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
    for (std::size_t i = 0; i < mix_.size(); ++i) {
        folded[i % length] += mix_[i];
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
        clip.samples.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
    }
    return clip;
}

}  // namespace quiver::engine
