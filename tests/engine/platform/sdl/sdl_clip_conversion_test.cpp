#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/audio/default_clips.h"
#include "engine/audio/stereo_upsampler.h"

namespace quiver::engine {
namespace {

/// What SDL's own converter makes of a 22.05 kHz mono clip for a 44.1 kHz stereo device.
std::vector<std::int16_t> SdlConverted(const AudioClip& clip) {
    SDL_AudioCVT cvt;
    EXPECT_GT(SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, AUDIO_S16SYS, 2,
                                2 * clip.sampleRate),
              0);
    const std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
    std::vector<std::int16_t> pcm(bytes * static_cast<std::size_t>(cvt.len_mult) / 2);
    std::memcpy(pcm.data(), clip.samples.data(), bytes);
    cvt.buf = reinterpret_cast<Uint8*>(pcm.data());
    cvt.len = static_cast<int>(bytes);
    EXPECT_EQ(SDL_ConvertAudio(&cvt), 0);
    pcm.resize(static_cast<std::size_t>(cvt.len_cvt) / 2);
    return pcm;
}

// The device plays what SDL's converter would have given it, to well under what an ear hears
// (about 55 dB down), for every sound the game makes.
TEST(SdlClipConversionTest, EveryClipReachesTheDeviceAsSdlWouldConvertIt) {
    ClipLibrary library;
    RegisterDefaultClips(library);
    for (const std::string& name : library.Names()) {
        SCOPED_TRACE(name);
        const AudioClip& clip = *library.Find(name);
        const std::vector<std::int16_t> ours = UpsampleToStereo(clip.samples);
        const std::vector<std::int16_t> theirs = SdlConverted(clip);
        ASSERT_EQ(ours.size(), theirs.size());
        double difference = 0.0;
        double signal = 0.0;
        int worst = 0;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            const int apart = std::abs(ours[i] - theirs[i]);
            worst = std::max(worst, apart);
            difference += static_cast<double>(apart) * apart;
            signal += static_cast<double>(theirs[i]) * theirs[i];
        }
        EXPECT_LT(worst, 100);
        EXPECT_LT(std::sqrt(difference), 0.01 * std::sqrt(signal));
    }
}

}  // namespace
}  // namespace quiver::engine
