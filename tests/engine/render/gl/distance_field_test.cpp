#include "engine/render/gl/distance_field.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace quiver::engine {
namespace {

constexpr int kSpread = 8;

// One row: full pixels, then one pixel of the given coverage, then empty ones.
std::vector<std::uint8_t> FieldOfRow(std::uint8_t edgeCoverage) {
    std::vector<std::uint8_t> coverage(16, 0);
    for (int x = 0; x < 8; ++x) {
        coverage[x] = 255;
    }
    coverage[8] = edgeCoverage;
    return MakeDistanceField(coverage, 16, 1, kSpread);
}

std::uint8_t Expected(float signedDistance) {
    return static_cast<std::uint8_t>(128.0f + signedDistance * 127.0f / kSpread);
}

// The partly covered pixel places the outline for the pixels of its own side: an outside
// one moves it for the pixels outside, an inside one for those inside.
TEST(DistanceFieldTest, AnEdgePixelsCoverageMovesTheOutlineWithinIt) {
    struct Case {
        std::uint8_t edgeCoverage;
        int pixel;
        float outlineX;  // where the outline lies, pixel i spanning [i, i + 1)
    };
    for (const Case c :
         {Case{0, 12, 8.0f}, Case{0, 2, 8.0f}, Case{64, 12, 8.25f}, Case{191, 2, 8.75f}}) {
        SCOPED_TRACE(::testing::Message()
                     << "coverage " << static_cast<int>(c.edgeCoverage) << ", pixel " << c.pixel);
        const float centre = static_cast<float>(c.pixel) + 0.5f;
        EXPECT_NEAR(FieldOfRow(c.edgeCoverage)[c.pixel], Expected(c.outlineX - centre), 1);
    }
}

}  // namespace
}  // namespace quiver::engine
