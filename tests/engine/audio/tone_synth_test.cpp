/*
 * Checks the synthesizer and the game's built-in clips by measuring the samples they produce.
 * Pitch is estimated by counting zero crossings and loudness by the largest sample, so no
 * reference recordings are needed. The first tests build small clips at low sample rates, where
 * expected lengths can be worked out by hand. The later ones fill a ClipLibrary with
 * RegisterDefaultClips and check length, loudness, melody direction and what happens to names
 * already taken.
 */
#include "engine/audio/tone_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/clip_library.h"
#include "engine/audio/default_clips.h"

namespace quiver::engine {
namespace {

/// Upward zero crossings per second over samples [first, last): the pitch of a plain tone.
float CrossingsPerSecond(const AudioClip& clip, std::size_t first, std::size_t last) {
    int crossings = 0;
    // Starts one past first because each step looks back at the sample before it. The range must
    // not be empty, as its length is the divisor below.
    for (std::size_t i = first + 1; i < last; ++i) {
        // Zero counts as positive, so a wave that touches 0 on its way up is counted once, not
        // twice.
        crossings += clip.samples[i - 1] < 0 && clip.samples[i] >= 0 ? 1 : 0;
    }
    // For example, 176 crossings in 3200 samples at 8000 Hz give 176 * 8000 / 3200 = 440.
    return static_cast<float>(crossings) * static_cast<float>(clip.sampleRate) /
           static_cast<float>(last - first);
}

int Peak(const AudioClip& clip) {
    int peak = 0;
    for (std::int16_t sample : clip.samples) {
        // Taken as an int, since the magnitude of -32768 doesn't fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

TEST(ToneSynthTest, ATonePlaysItsPitchForItsLengthAndRelease) {
    ToneSynth synth(8000);
    synth.AddTone({Waveform::kSine, 440.0f, 440.0f, 0.4f, 0.5f, {0.01f, 0.0f, 1.0f, 0.1f}}, 0.0f);
    const AudioClip clip = synth.ToClip("a");
    EXPECT_EQ(clip.samples.size(), 4000u);  // 0.4 s held + 0.1 s release at 8000 Hz
    // The first 3200 samples are the held 0.4 s, without the release. One crossing more or less
    // shifts the result by 2.5 Hz, so the tolerance allows for two.
    EXPECT_NEAR(CrossingsPerSecond(clip, 0, 3200), 440.0f, 5.0f);
    // Half amplitude is about 16384; the samples needn't land exactly on the crest of the sine.
    EXPECT_NEAR(Peak(clip), 0.5 * 32767, 200);
    EXPECT_FLOAT_EQ(ToneSynth::PitchHz(69), 440.0f);
    // Note 60 lies nine semitones below 69: 440 * 2^(-9/12) is about 261.63.
    EXPECT_NEAR(ToneSynth::PitchHz(60), 261.63f, 0.01f);
}

TEST(ToneSynthTest, SequencesFollowTheBeatAndLoopClipsKeepTheirLength) {
    ToneSynth synth(1000);
    const Note notes[] = {{60, 1.0f}, {Note::kRest, 0.5f}, {64, 0.5f}};
    const Tone voice{Waveform::kTriangle, 0, 0, 0, 0.3f, {0.0f, 0.0f, 1.0f, 0.2f}};
    // The notes and the rest add up to 2 beats. At 0.5 s a beat, starting at 0.25 s, the sequence
    // ends at 0.25 + 1.0 = 1.25 s; the returned time leaves out the release.
    EXPECT_FLOAT_EQ(synth.AddSequence(notes, 0.5f, voice, 0.25f), 1.25f);
    // The last note's release rings past its slot; the loop clip folds it back onto the start.
    EXPECT_GT(synth.Seconds(), 1.25f);
    const AudioClip loop = synth.ToLoopClip("loop", 1.0f);
    EXPECT_EQ(loop.samples.size(), 1000u);
    // The sequence starts at 0.25 s, so sample 100 would be silent if nothing had been folded back
    // from beyond the loop's end.
    EXPECT_NE(loop.samples[100], 0);  // the release of the note ending at 1.25 s, folded to 0.1 s
}

TEST(ToneSynthTest, LoudMixesClipInsteadOfWrapping) {
    ToneSynth synth(1000);
    // Two of these in step add up to 1.6 times full scale. Wrapped around, the sum would change
    // sign; clipped, it stays at the limit on either side.
    const Tone loud{Waveform::kSquare, 50.0f, 50.0f, 0.1f, 0.8f, {0.0f, 0.0f, 1.0f, 0.0f}};
    synth.AddTone(loud, 0.0f);
    synth.AddTone(loud, 0.0f);
    const AudioClip clip = synth.ToClip("loud");
    EXPECT_EQ(*std::min_element(clip.samples.begin(), clip.samples.end()), -32767);
    EXPECT_EQ(*std::max_element(clip.samples.begin(), clip.samples.end()), 32767);
}

TEST(DefaultClipsTest, EveryGameSoundExistsWithASensibleLengthAndIsQuiet) {
    ClipLibrary library;
    RegisterDefaultClips(library);
    const struct {
        const char* name;
        float minSeconds;
        float maxSeconds;
    } cases[] = {
        {"menu_music", 6.0f, 20.0f},   {"game_music", 4.0f, 15.0f}, {"fail", 0.4f, 1.5f},
        {"shot", 0.05f, 0.3f},         {"hit", 0.05f, 0.4f},        {"pop", 0.05f, 0.4f},
        {"crash", 0.2f, 1.0f},         {"fanfare", 0.3f, 1.5f},     {"uiTap", 0.02f, 0.15f},
        {"uiToggle", 0.05f, 0.3f},     {"purchase", 0.1f, 0.8f},    {"chestReveal", 0.4f, 1.5f},
        {"completeSting", 0.5f, 2.0f}, {"resultLoop", 4.0f, 15.0f}};
    for (const auto& c : cases) {
        const auto clip = library.Find(c.name);
        // Must be an ASSERT: the checks below dereference the clip.
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_GE(clip->Seconds(), c.minSeconds) << c.name;
        EXPECT_LE(clip->Seconds(), c.maxSeconds) << c.name;
        // Together the two peak checks keep each clip above 1638 and below 16383, between a
        // twentieth and a half of full scale.
        EXPECT_GT(Peak(*clip), 32767 / 20) << c.name << " is all but silent";
        EXPECT_LT(Peak(*clip), 32767 / 2) << c.name << " is not quiet";
    }
    // Faster in play than in the menu: the same four bars take less time.
    EXPECT_LT(library.Find("game_music")->Seconds(), library.Find("menu_music")->Seconds());
}

TEST(DefaultClipsTest, TheFailureToneFallsAndTheFanfareRises) {
    ClipLibrary library;
    RegisterDefaultClips(library);
    const AudioClip& fail = *library.Find("fail");
    const std::size_t quarter = fail.samples.size() / 4;
    // Compares the first quarter with the third; the factor of 1.5 asks for a clear drop, not a
    // slight drift.
    EXPECT_GT(CrossingsPerSecond(fail, 0, quarter),
              1.5f * CrossingsPerSecond(fail, 2 * quarter, 3 * quarter));
    // The first note against the held last one, an octave and more above it.
    const AudioClip& fanfare = *library.Find("fanfare");
    // Turns a time into a sample index at the clip's own rate, so the windows hold whatever rate
    // it was made at.
    const auto at = [&fanfare](float seconds) {
        return static_cast<std::size_t>(seconds * static_cast<float>(fanfare.sampleRate));
    };
    // The later window reaches to 0.6 s, so the fanfare must last at least that long for the
    // indexes to stay within its samples.
    EXPECT_GT(CrossingsPerSecond(fanfare, at(0.4f), at(0.6f)),
              1.5f * CrossingsPerSecond(fanfare, 0, at(0.08f)));
}

TEST(DefaultClipsTest, ClipsAlreadyRegisteredAreKept) {
    ClipLibrary library;
    // Ten samples are far fewer than a real shot would have, so the size alone tells which clip
    // survived.
    library.Add(AudioClip{"shot", 1000, std::vector<std::int16_t>(10, 1)});
    RegisterDefaultClips(library);
    EXPECT_EQ(library.Find("shot")->samples.size(), 10u);
    // The names come back sorted, with "shot" listed once although it was offered twice.
    EXPECT_EQ(library.Names(),
              (std::vector<std::string>{"chestReveal", "completeSting", "crash", "fail", "fanfare",
                                        "game_music", "hit", "menu_music", "pop", "purchase",
                                        "resultLoop", "shot", "uiTap", "uiToggle"}));
}

}  // namespace
}  // namespace quiver::engine
