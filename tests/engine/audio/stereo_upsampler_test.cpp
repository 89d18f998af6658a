#include "engine/audio/stereo_upsampler.h"

#include <gtest/gtest.h>

#include <vector>

namespace quiver::engine {
namespace {

TEST(StereoUpsamplerTest, KeepsEverySourceSampleAndFillsBetweenSmoothly) {
    EXPECT_TRUE(UpsampleToStereo({}).empty());
    // A held level, rising, then let go: far from the ends the points between sit on it.
    std::vector<std::int16_t> mono(64, 1000);
    for (std::size_t i = 32; i < 48; ++i) {
        mono[i] = static_cast<std::int16_t>(1000 + 100 * (i - 32));
    }
    const std::vector<std::int16_t> stereo = UpsampleToStereo(mono);
    ASSERT_EQ(stereo.size(), 4 * mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stereo[4 * i], mono[i]);
        EXPECT_EQ(stereo[4 * i + 1], mono[i]);
        EXPECT_EQ(stereo[4 * i + 2], stereo[4 * i + 3]);
    }
    EXPECT_NEAR(stereo[4 * 16 + 2], 1000, 1);  // the held level
    EXPECT_NEAR(stereo[4 * 36 + 2], 1450, 2);  // halfway up the ramp
}

}  // namespace
}  // namespace quiver::engine
