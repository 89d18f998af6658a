/*
 * Draws canvas graphics offscreen and checks where they land, how they blend and which way up they
 * are. Each test makes a scene, adds a canvas and graphics through the fixture's helpers, renders,
 * and then samples points or counts pixels. Sizes are given in canvas units, ten to a pixel, so
 * expected positions follow by dividing by ten.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace quiver::engine::testing {
namespace {

// The test picture is 108 x 192: a tenth of the 1080 x 1920 canvas.
class UiRenderTest : public RenderTest {
  protected:
    // Static, so it can be passed to CountPixels as it is.
    static bool IsBright(const Rgba& p) { return p.r > 128 && p.g > 128 && p.b > 128; }
};

TEST_F(UiRenderTest, ImageAtACornerCoversThatCornerOnly) {
    struct Case {
        const char* name;
        Vec2 anchor;
    };
    const Case cases[] = {{"bottom left", {0, 0}},
                          {"bottom right", {1, 0}},
                          {"top left", {0, 1}},
                          {"top right", {1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene& scene = MakeScene();
        Node* canvas = AddCanvas(scene);
        // A quarter of the canvas: 27 x 48 pixels here.
        AddGraphic<Image>(scene, canvas, c.anchor, {270, 480})->color = {1, 0, 0, 1};
        Render();
        // Each probe is mirrored for the right and top anchors. On x the image covers columns 0 to
        // 26 or 81 to 107: 3 and 24 (or 104 and 83) are inside, 31 (or 76) is outside. On y it
        // covers rows 0 to 47 or 144 to 191, probed at 45 and 52 or at 146 and 139.
        const int nearX = c.anchor.x == 0 ? 3 : kWidth - 4;
        const int nearY = c.anchor.y == 0 ? 3 : kHeight - 4;
        const int innerX = c.anchor.x == 0 ? 24 : kWidth - 25;
        const int innerY = c.anchor.y == 0 ? 45 : kHeight - 46;
        const int outsideX = c.anchor.x == 0 ? 31 : kWidth - 32;
        const int outsideY = c.anchor.y == 0 ? 52 : kHeight - 53;
        EXPECT_TRUE(Near(Pixel(nearX, nearY), {255, 0, 0}));
        EXPECT_TRUE(Near(Pixel(innerX, innerY), {255, 0, 0}));
        EXPECT_TRUE(Near(Pixel(outsideX, nearY), {0, 0, 0}));
        EXPECT_TRUE(Near(Pixel(nearX, outsideY), {0, 0, 0}));
        // The opposite corner catches an image that is flipped or fills the whole canvas.
        EXPECT_TRUE(Near(Pixel(kWidth - 1 - nearX, kHeight - 1 - nearY), {0, 0, 0}));
    }
}

TEST_F(UiRenderTest, OverlayAtThreeQuartersAlphaDarkensThePictureByThreeQuarters) {
    Scene& scene = MakeScene();
    Node* cube = scene.CreateNode("Cube");
    cube->SetLocalPosition({0, 0, 3});
    auto* mesh = cube->AddComponent<MeshRenderer>();
    mesh->color = {1, 0.5f, 1, 1};
    Node* canvas = AddCanvas(scene);
    AddGraphic<Image>(scene, canvas, {0, 0}, {540, 1920})->color = {1, 1, 1, 1};
    Image* overlay = AddGraphic<Image>(scene, canvas, {0, 0}, {0, 0});
    // AddGraphic puts both anchors on one point. Moving anchorMax to the far corner stretches the
    // rectangle over the canvas, and the zero size adds nothing to it.
    overlay->node().GetComponent<RectTransform>()->anchorMax = {1, 1};
    overlay->color = {0, 0, 0, 0.75f};
    Render();
    // Left half: white under the overlay; right half: the cube under it.
    EXPECT_TRUE(Near(Pixel(10, kHeight / 2), {64, 64, 64}, 3));
    // A quarter of the colour underneath remains: 255 becomes 64 and the cube's 128 becomes 32.
    // The cube's front face reaches about 33 pixels from the centre, so column 81 is on it.
    EXPECT_TRUE(Near(Pixel(kWidth * 3 / 4, kHeight / 2), {64, 32, 64}, 3));
    overlay->color.a = 0.0f;
    // No tick is needed for the new alpha to show.
    RenderAgain();
    EXPECT_TRUE(Near(Pixel(10, kHeight / 2), {255, 255, 255}, 3));
    EXPECT_TRUE(Near(Pixel(kWidth * 3 / 4, kHeight / 2), {255, 128, 255}, 3));
}

TEST_F(UiRenderTest, TextDrawsInkInsideItsRectangleOnItsAlignedSide) {
    struct Case {
        const char* name;
        TextAlignment alignment;
        bool inkLeft;
        bool inkRight;
    };
    const Case cases[] = {
        {"left", TextAlignment::kMiddleLeft, true, false},
        {"centre", TextAlignment::kMiddleCenter, false, false},
        {"right", TextAlignment::kMiddleRight, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene& scene = MakeScene();
        Node* canvas = AddCanvas(scene);
        Text* text = AddGraphic<Text>(scene, canvas, {0.5f, 0.5f}, {1000, 400});
        text->text = "H";
        text->fontSize = 300;  // 30 pixels here
        text->alignment = c.alignment;
        Render();
        int left = 0;
        int middle = 0;
        int right = 0;
        // The rectangle is 100 x 40 pixels around the centre, so these rows, 76 to 115, span its
        // full height.
        for (int y = kHeight / 2 - 20; y < kHeight / 2 + 20; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Binds to the counter for this third of the width: columns 0 to 35, 36 to 71, or
                // 72 to 107.
                int& column = x < kWidth / 3 ? left : x < kWidth * 2 / 3 ? middle : right;
                column += IsBright(Pixel(x, y)) ? 1 : 0;
            }
        }
        EXPECT_GT(left + middle + right, 100);
        // More than 20 bright pixels count as ink on that side, so a few stray ones do not matter.
        // The centred case expects neither side to have it.
        EXPECT_EQ(left > 20, c.inkLeft);
        EXPECT_EQ(right > 20, c.inkRight);
        // Bright pixels in the whole picture less those in the sampled rows leave those above or
        // below the line.
        EXPECT_EQ(CountPixels(IsBright) - (left + middle + right), 0) << "ink outside the line";
    }
}

TEST_F(UiRenderTest, OutlinedTextHasADarkRimAroundWhiteLetters) {
    Scene& scene = MakeScene();
    Node* canvas = AddCanvas(scene);
    AddGraphic<Image>(scene, canvas, {0, 0}, {1080, 1920})->color = {0.5f, 0.5f, 0.5f, 1};
    Text* text = AddGraphic<Text>(scene, canvas, {0.5f, 0.5f}, {1000, 400});
    text->text = "O";
    text->fontSize = 600;
    text->outline = true;
    Render();
    // The grey background is about 128, between the two limits, so neither count includes it.
    // Everything here is grey, so the red channel is enough.
    const int white = CountPixels([](const Rgba& p) { return p.r > 230; });
    const int dark = CountPixels([](const Rgba& p) { return p.r < 60; });
    EXPECT_GT(white, 50);
    EXPECT_GT(dark, 50);
}

TEST_F(UiRenderTest, RawImageShowsItsPictureTopRowUp) {
    Scene& scene = MakeScene();
    Node* canvas = AddCanvas(scene);
    auto picture = std::make_shared<Texture>();
    picture->width = 1;
    picture->height = 2;
    picture->pixels = {255, 0, 0, 255, 0, 0, 255, 255};  // red above blue
    RawImage* raw = AddGraphic<RawImage>(scene, canvas, {0, 0}, {0, 0});
    raw->node().GetComponent<RectTransform>()->anchorMax = {1, 1};
    raw->texture = picture;
    Render();
    // The first row of the pixel data belongs at the top, so red is expected near row 182 and blue
    // near row 10.
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight - 10), {255, 0, 0}, 10));
    EXPECT_TRUE(Near(Pixel(kWidth / 2, 10), {0, 0, 255}, 10));
    // A new version of the pixels shows on the next frame.
    picture->pixels = {0, 255, 0, 255, 0, 255, 0, 255};
    // The image still holds the same texture pointer, so the raised version is what marks the
    // pixels as changed.
    ++picture->version;
    Render();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight - 10), {0, 255, 0}, 10));
}

}  // namespace
}  // namespace quiver::engine::testing
