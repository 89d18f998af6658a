#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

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

// A point's height on the picture, -1 bottom to 1 top.
float PictureY(const Mat4& projection, const Vec3& view) {
    const glm::vec4 clip = projection * glm::vec4(view, 1.0f);
    return clip.y / clip.w;
}

TEST(CameraProjectionTest, ACoverAtTheTopShrinksTheViewIntoThePictureBelowIt) {
    Camera camera;
    camera.fieldOfView = 50.0f;
    const Mat4 open = camera.ProjectionMatrix(9.0f / 16.0f);
    camera.topCover = 0.15f;
    const Mat4 covered = camera.ProjectionMatrix(9.0f / 16.0f);
    const float edge = std::tan(glm::radians(25.0f)) * 10.0f;
    // What met the top edge now meets the cover's lower edge; the bottom edge stays.
    EXPECT_NEAR(PictureY(open, {0, edge, 10}), 1.0f, 1e-4f);
    EXPECT_NEAR(PictureY(covered, {0, edge, 10}), 0.7f, 1e-4f);
    EXPECT_NEAR(PictureY(covered, {0, -edge, 10}), -1.0f, 1e-4f);
    // Shapes keep their form: width and height shrink alike.
    EXPECT_NEAR(covered[0][0] / open[0][0], covered[1][1] / open[1][1], 1e-5f);
    camera.topCover = 5.0f;  // a scene's odd value stays a usable picture
    EXPECT_GT(camera.ProjectionMatrix(9.0f / 16.0f)[1][1], 0.0f);
}

}  // namespace
}  // namespace quiver::engine
