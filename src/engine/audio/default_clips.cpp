#include "engine/audio/default_clips.h"

#include <initializer_list>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/audio/tone_synth.h"

namespace quiver::engine {
namespace {

constexpr int kR = Note::kRest;

std::vector<Note> Evenly(std::initializer_list<int> pitches, float beats) {
    std::vector<Note> notes;
    notes.reserve(pitches.size());
    for (int pitch : pitches) {
        notes.push_back(Note{pitch, beats});
    }
    return notes;
}

// C, A minor, F, G at an easy walking pace: triangle lead in eighths over a sine bass.
AudioClip MenuMusic() {
    constexpr float kBeat = 60.0f / 104.0f;
    constexpr float kBars = 4.0f;
    ToneSynth synth;
    const Tone lead{Waveform::kTriangle, 0, 0, 0, 0.12f, {0.01f, 0.08f, 0.6f, 0.12f}};
    const Tone bass{Waveform::kSine, 0, 0, 0, 0.15f, {0.01f, 0.15f, 0.5f, 0.2f}};
    synth.AddSequence(Evenly({76, 79, 84, 79, 76, 79, 81, 79,  //
                              81, 76, 72, 76, 81, 84, 83, 81,  //
                              77, 81, 84, 81, 79, 77, 76, 74,  //
                              74, 79, 83, 79, 74, 76, 79, kR},
                             0.5f),
                      kBeat, lead, 0.0f);
    synth.AddSequence(
        Evenly({48, 55, 48, 55, 45, 52, 45, 52, 41, 48, 41, 48, 43, 50, 43, 50}, 1.0f), kBeat, bass,
        0.0f);
    return synth.ToLoopClip("menu_music", kBars * 4.0f * kBeat);
}

// A minor, F, C, G, quicker: a soft square lead, pulsing bass and an off-beat hiss.
AudioClip GameMusic() {
    constexpr float kBeat = 60.0f / 150.0f;
    constexpr float kBars = 4.0f;
    ToneSynth synth;
    const Tone lead{Waveform::kSquare, 0, 0, 0, 0.06f, {0.005f, 0.05f, 0.5f, 0.06f}};
    const Tone bass{Waveform::kTriangle, 0, 0, 0, 0.2f, {0.005f, 0.08f, 0.4f, 0.05f}};
    synth.AddSequence(Evenly({69, 72, 76, 72, 69, 72, 76, 79,  //
                              77, 76, 72, 69, 72, 76, 77, 76,  //
                              72, 76, 79, 76, 72, 76, 79, 84,  //
                              83, 79, 74, 79, 83, 79, 74, 71},
                             0.5f),
                      kBeat, lead, 0.0f);
    synth.AddSequence(Evenly({45, 45, 57, 45, 45, 45, 57, 45, 41, 41, 53, 41, 41, 41, 53, 41,
                              48, 48, 60, 48, 48, 48, 60, 48, 43, 43, 55, 43, 43, 43, 55, 43},
                             0.5f),
                      kBeat, bass, 0.0f, 0.6f);
    const NoiseBurst hiss{0.02f, 0.05f, 0.0f, {0.001f, 0.015f, 0.2f, 0.02f}};
    for (int beat = 0; beat < static_cast<int>(kBars * 4.0f); ++beat) {
        synth.AddNoise(hiss, (static_cast<float>(beat) + 0.5f) * kBeat);
    }
    return synth.ToLoopClip("game_music", kBars * 4.0f * kBeat);
}

AudioClip Fail() {
    ToneSynth synth;
    synth.AddTone({Waveform::kTriangle, 660.0f, 165.0f, 0.7f, 0.3f, {0.01f, 0.2f, 0.7f, 0.15f}},
                  0.0f);
    return synth.ToClip("fail");
}

/// A pitched sound over a burst of noise, the noise from the start: the make of every short
/// effect.
AudioClip ToneOverNoise(const char* name, const Tone& tone, const NoiseBurst& noise,
                        float toneStart = 0.0f) {
    ToneSynth synth;
    synth.AddTone(tone, toneStart);
    synth.AddNoise(noise, 0.0f);
    return synth.ToClip(name);
}

AudioClip Shot() {
    return ToneOverNoise(
        "shot", {Waveform::kTriangle, 1200.0f, 350.0f, 0.12f, 0.3f, {0.002f, 0.1f, 0.2f, 0.05f}},
        {0.02f, 0.12f, 0.3f, {0.001f, 0.015f, 0.3f, 0.01f}});
}

AudioClip Hit() {
    return ToneOverNoise("hit",
                         {Waveform::kSine, 140.0f, 45.0f, 0.12f, 0.3f, {0.001f, 0.1f, 0.3f, 0.06f}},
                         {0.06f, 0.25f, 0.85f, {0.001f, 0.04f, 0.3f, 0.04f}});
}

// A bright blip that jumps up over a short crackle: something small bursting.
AudioClip Pop() {
    return ToneOverNoise(
        "pop", {Waveform::kSquare, 380.0f, 1500.0f, 0.07f, 0.1f, {0.001f, 0.04f, 0.5f, 0.04f}},
        {0.05f, 0.18f, 0.4f, {0.001f, 0.03f, 0.2f, 0.04f}});
}

// A dull knock that sags into a low buzz: a heavy fall.
AudioClip Crash() {
    return ToneOverNoise(
        "crash", {Waveform::kSawtooth, 220.0f, 50.0f, 0.3f, 0.12f, {0.005f, 0.1f, 0.6f, 0.15f}},
        {0.12f, 0.3f, 0.8f, {0.001f, 0.1f, 0.4f, 0.15f}}, 0.02f);
}

// C, E, G and the octave above, quick and bright, the last one left to ring.
AudioClip Fanfare() {
    constexpr float kBeat = 60.0f / 300.0f;
    ToneSynth synth;
    const Tone voice{Waveform::kTriangle, 0, 0, 0, 0.2f, {0.005f, 0.05f, 0.6f, 0.25f}};
    const Note notes[] = {{72, 0.5f}, {76, 0.5f}, {79, 0.5f}, {84, 2.0f}};
    synth.AddSequence(notes, kBeat, voice, 0.0f);
    return synth.ToClip("fanfare");
}

// A short soft click with a touch of pitch: a finger on a button.
AudioClip UiTap() {
    return ToneOverNoise(
        "uiTap", {Waveform::kSine, 1100.0f, 750.0f, 0.03f, 0.3f, {0.001f, 0.02f, 0.3f, 0.02f}},
        {0.01f, 0.08f, 0.5f, {0.001f, 0.005f, 0.2f, 0.005f}});
}

// Two quick steps up: a switch flipping over.
AudioClip UiToggle() {
    ToneSynth synth;
    const Tone voice{Waveform::kSquare, 0, 0, 0, 0.12f, {0.001f, 0.02f, 0.4f, 0.02f}};
    const Note notes[] = {{79, 1.0f}, {86, 1.0f}};
    synth.AddSequence(notes, 0.045f, voice, 0.0f, 0.7f);
    return synth.ToClip("uiToggle");
}

// A bright two-note ring over a coin's clink: something bought.
AudioClip Purchase() {
    constexpr float kBeat = 60.0f / 500.0f;
    ToneSynth synth;
    const Tone voice{Waveform::kTriangle, 0, 0, 0, 0.3f, {0.001f, 0.05f, 0.5f, 0.2f}};
    const Note notes[] = {{88, 1.0f}, {95, 3.0f}};
    synth.AddSequence(notes, kBeat, voice, 0.0f);
    synth.AddNoise({0.03f, 0.12f, 0.0f, {0.001f, 0.01f, 0.2f, 0.02f}}, 0.0f);
    return synth.ToClip("purchase");
}

// A rising sweep over a soft whoosh that lands on a sparkle: a lid coming off.
AudioClip ChestReveal() {
    ToneSynth synth;
    synth.AddTone({Waveform::kTriangle, 300.0f, 1200.0f, 0.35f, 0.15f, {0.02f, 0.1f, 0.7f, 0.1f}},
                  0.0f);
    synth.AddNoise({0.35f, 0.1f, 0.6f, {0.15f, 0.1f, 0.5f, 0.1f}}, 0.0f);
    const Tone sparkle{Waveform::kSine, 0, 0, 0, 0.16f, {0.001f, 0.08f, 0.4f, 0.3f}};
    const Note notes[] = {{84, 1.0f}, {88, 1.0f}, {91, 1.0f}, {96, 3.0f}};
    synth.AddSequence(notes, 0.06f, sparkle, 0.35f);
    return synth.ToClip("chestReveal");
}

// The win told again on the result page: G, C, E, G up, both hands, the top left to ring.
AudioClip CompleteSting() {
    constexpr float kBeat = 60.0f / 240.0f;
    ToneSynth synth;
    const Tone lead{Waveform::kTriangle, 0, 0, 0, 0.2f, {0.005f, 0.08f, 0.6f, 0.4f}};
    const Tone bass{Waveform::kSine, 0, 0, 0, 0.2f, {0.005f, 0.1f, 0.6f, 0.4f}};
    const Note top[] = {{67, 0.5f}, {72, 0.5f}, {76, 0.5f}, {79, 2.5f}};
    const Note low[] = {{48, 1.5f}, {43, 0.5f}, {48, 2.0f}};
    synth.AddSequence(top, kBeat, lead, 0.0f);
    synth.AddSequence(low, kBeat, bass, 0.0f);
    return synth.ToClip("completeSting");
}

// A slow, quiet pad of two chords under the result pages, so they are never silent.
AudioClip ResultLoop() {
    constexpr float kBeat = 60.0f / 80.0f;
    ToneSynth synth;
    const Tone pad{Waveform::kSine, 0, 0, 0, 0.07f, {0.4f, 0.5f, 0.8f, 0.8f}};
    const Tone bell{Waveform::kTriangle, 0, 0, 0, 0.05f, {0.005f, 0.3f, 0.2f, 0.6f}};
    for (int voice : {0, 4, 7}) {
        const Note chords[] = {{60 + voice, 4.0f}, {65 + voice, 4.0f}};
        synth.AddSequence(chords, kBeat, pad, 0.0f, 0.95f);
    }
    synth.AddSequence(
        Evenly({79, kR, 76, kR, 72, kR, 76, kR, 81, kR, 77, kR, 72, kR, 77, kR}, 0.5f), kBeat, bell,
        0.0f);
    return synth.ToLoopClip("resultLoop", 8.0f * kBeat);
}

/// Every clip `makers` make, in their order. Each synthesiser keeps its own state, so the clips
/// are made side by side where the platform has threads (the start-up waits for the longest
/// tune rather than for all of them) and one after another where it has none.
std::vector<AudioClip> MakeAll(std::span<AudioClip (*const)()> makers) {
    std::vector<AudioClip> made(makers.size());
    std::vector<std::thread> workers;
    workers.reserve(makers.size());
    for (std::size_t i = 0; i < makers.size(); ++i) {
        try {
            workers.emplace_back([&made, &makers, i] { made[i] = makers[i](); });
        } catch (const std::system_error&) {
            made[i] = makers[i]();  // no thread to be had: made here instead
        }
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    return made;
}

}  // namespace

void RegisterDefaultClips(ClipLibrary& library) {
    using Maker = AudioClip (*)();
    const std::pair<const char*, Maker> clips[] = {
        {"menu_music", MenuMusic},
        {"game_music", GameMusic},
        {"fail", Fail},
        {"shot", Shot},
        {"hit", Hit},
        {"pop", Pop},
        {"crash", Crash},
        {"fanfare", Fanfare},
        {"uiTap", UiTap},
        {"uiToggle", UiToggle},
        {"purchase", Purchase},
        {"chestReveal", ChestReveal},
        {"completeSting", CompleteSting},
        {"resultLoop", ResultLoop},
    };
    std::vector<Maker> missing;
    for (const auto& [name, make] : clips) {
        if (!library.Contains(name)) {
            missing.push_back(make);
        }
    }
    for (AudioClip& clip : MakeAll(missing)) {
        library.Add(std::move(clip));
    }
}

}  // namespace quiver::engine
