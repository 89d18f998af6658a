#include <gtest/gtest.h>

#include "engine/render/camera.h"

namespace quiver::engine {
namespace {

// P[0][0] is how much of the width the view takes in (1 / half-width at unit distance),
// P[1][1] the same for the height.
TEST(CameraProjectionTest, TallPhonesKeepTheWidthOfNineBySixteen) {
    Camera camera;
    camera.fieldOfView = 50.0f;
    const Mat4 reference = camera.ProjectionMatrix(9.0f / 16.0f);
    for (const float tall : {9.0f / 19.5f, 9.0f / 21.0f}) {
        SCOPED_TRACE(tall);
        camera.keepPortraitWidth = true;
        const Mat4 kept = camera.ProjectionMatrix(tall);
        EXPECT_NEAR(kept[0][0], reference[0][0], 1e-5f);
        EXPECT_LT(kept[1][1], reference[1][1]) << "it sees further up and down";
        camera.keepPortraitWidth = false;
        EXPECT_NEAR(camera.ProjectionMatrix(tall)[1][1], reference[1][1], 1e-5f);
    }
    // Wider pictures keep the vertical field of view either way.
    camera.keepPortraitWidth = true;
    EXPECT_NEAR(camera.ProjectionMatrix(16.0f / 9.0f)[1][1], reference[1][1], 1e-5f);
}

}  // namespace
}  // namespace quiver::engine
