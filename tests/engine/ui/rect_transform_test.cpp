/*
 * Checks how anchors, pivot, size and anchored position turn into screen pixels, and how that
 * layout keeps up with changes. Rectangles are laid out in canvas units, 1080 by 1920 at the
 * reference shape, and multiplied by the canvas scale to give pixels, with y growing upwards from
 * the bottom edge. The tests change the screen, anchors, positions or scales and ask for the
 * result at once, with no tick in between, so a query must bring the layout up to date by itself.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "ui_fixture.h"

namespace quiver::testing {
namespace {

using engine::Canvas;
using engine::Input;
using engine::PixelRect;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

void ExpectRect(const PixelRect& rect, Vec2 min, Vec2 max) {
    EXPECT_NEAR(rect.min.x, min.x, 1e-3f);
    EXPECT_NEAR(rect.min.y, min.y, 1e-3f);
    EXPECT_NEAR(rect.max.x, max.x, 1e-3f);
    EXPECT_NEAR(rect.max.y, max.y, 1e-3f);
}

struct ScreenCase {
    int width;
    int height;
    float scale;
    Vec2 canvasSize;
};

TEST(CanvasScale, FitsTheReferenceCanvasOnEveryScreen) {
    const ScreenCase cases[] = {
        {1080, 1920, 1.0f, {1080.0f, 1920.0f}},
        {540, 960, 0.5f, {1080.0f, 1920.0f}},
        {1080, 2340, 1.0f, {1080.0f, 2340.0f}},      // tall phone: width matches, height grows
        {1920, 1080, 0.5625f, {3413.33f, 1920.0f}},  // landscape: height matches
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        // In these cases the scale is the smaller of width / 1080 and height / 1920. For 1920 x
        // 1080 those are 1.78 and 0.5625, so the height decides.
        EXPECT_FLOAT_EQ(Canvas::ScaleFor(c.width, c.height), c.scale);
    }
}

class RectTransformTest : public UiFixture {};

struct LayoutCase {
    const char* name;
    int width;
    int height;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    // Added to the span between the anchors, so a negative value is a margin. In "bottom stretch"
    // the width is 1080 - 40 = 1040 units, from 20 to 1060, which at scale 0.5 is 10 to 530
    // pixels.
    Vec2 size;
    // Offset of the pivot from the anchor. In "top left corner" the anchor is (0, 1920), so the
    // corner is at (20, 1890) units, or (10, 945) pixels.
    Vec2 anchored;
    Vec2 rectMin;  // screen pixels
    Vec2 rectMax;
};

TEST_F(RectTransformTest, PlacesByAnchorsPivotAndCanvasScale) {
    const LayoutCase cases[] = {
        {"centre",
         1080,
         1920,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         {440, 910},
         {640, 1010}},
        {"top left corner, half-size screen",
         540,
         960,
         {0, 1},
         {0, 1},
         {0, 1},
         {200, 100},
         {20, -30},
         {10, 895},
         {110, 945}},
        {"top right on a tall phone",
         1080,
         2340,
         {1, 1},
         {1, 1},
         {1, 1},
         {200, 100},
         {-10, -10},
         {870, 2230},
         {1070, 2330}},
        {"bottom stretch",
         540,
         960,
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {-40, 160},
         {0, 20},
         {10, 10},
         {530, 90}},
        {"full stretch with margins, tall phone",
         1080,
         2340,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -40},
         {0, 0},
         {20, 20},
         {1060, 2320}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Input::SetScreenSize(c.width, c.height);
        auto* rect = AddRect(canvas, c.name, c.anchorMin, c.anchorMax, c.pivot, c.size, c.anchored)
                         ->GetComponent<RectTransform>();
        ExpectRect(rect->ScreenRect(), c.rectMin, c.rectMax);
        EXPECT_EQ(rect->CurrentAnchoredPosition(), c.anchored);
    }
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionMoveEachOther) {
    // Anchored to the top-left corner: the anchor reference is (-540, 960) from the centre.
    engine::Node* node =
        AddRect(canvas, "Panel", {0, 1}, {0, 1}, {0.5f, 0.5f}, {100, 100}, {50, -60});
    auto* rect = node->GetComponent<RectTransform>();
    EXPECT_EQ(rect->CurrentAnchoredPosition(), Vec2(50, -60));
    // The reference plus the anchored position: -540 + 50 = -490 and 960 - 60 = 900.
    EXPECT_EQ(node->LocalPosition(), Vec3(-490, 900, 0));

    rect->SetAnchoredPosition({100, -100});
    EXPECT_EQ(node->LocalPosition(), Vec3(-440, 860, 0));

    node->SetLocalPosition({0, 0, 5});  // a position tween writes here
    // The same sum backwards: 0 - (-540) = 540 and 0 - 960 = -960. Layout works on x and y, so the
    // z written above is kept.
    EXPECT_EQ(rect->CurrentAnchoredPosition(), Vec2(540, -960));
    EXPECT_EQ(node->LocalPosition(), Vec3(0, 0, 5));

    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};  // new anchors keep the anchored position
    EXPECT_EQ(rect->CurrentAnchoredPosition(), Vec2(540, -960));
    // With centre anchors the reference is (0, 0), so the local position moves to equal the
    // anchored one.
    EXPECT_EQ(node->LocalPosition(), Vec3(540, -960, 5));
}

TEST_F(RectTransformTest, AResizedScreenKeepsAnchoredPositions) {
    engine::Node* node = AddRect(canvas, "TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, -50});
    auto* rect = node->GetComponent<RectTransform>();
    ExpectRect(rect->ScreenRect(), {0, 1670}, {1080, 1870});
    Input::SetScreenSize(1080, 2340);
    // The bar hangs 50 below the top edge and is 200 high: 2340 - 50 = 2290 for its top and 2090
    // for its bottom.
    ExpectRect(rect->ScreenRect(), {0, 2090}, {1080, 2290});
    EXPECT_EQ(rect->CurrentAnchoredPosition(), Vec2(0, -50));
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangleAndScale) {
    engine::Node* parent = AddRect(canvas, "Panel", {0, 0}, {0, 0}, {0, 0}, {400, 300}, {100, 100});
    engine::Node* child = AddRect(parent, "Badge", {1, 1}, {1, 1}, {1, 1}, {50, 40}, {0, 0});
    auto* badge = child->GetComponent<RectTransform>();
    ExpectRect(badge->ScreenRect(), {450, 360}, {500, 400});

    parent->SetLocalScale({0.5f, 0.5f, 1});  // scales about the parent's pivot (its corner)
    // The panel's corner at (100, 100) stays put and distances from it halve: 100 + 350 / 2 = 275
    // and 100 + 260 / 2 = 230.
    ExpectRect(badge->ScreenRect(), {275, 230}, {300, 250});

    parent->SetLocalScale({0, 0, 1});  // a pop-in at its start
    // At zero scale the badge shrinks to the very point asked about, and an empty rectangle must
    // not contain even that one, or an invisible button could be tapped.
    EXPECT_FALSE(badge->ScreenRect().Contains({100, 100}));
    EXPECT_EQ(badge->ScreenRect().Size(), Vec2(0, 0));
}

// A layout below a plain node sees a rectangle of no size at that node's origin; the layouts
// above the plain node still follow a resized screen when only the lowest one is asked.
TEST_F(RectTransformTest, LayoutsAcrossPlainNodesAndOutsideACanvas) {
    engine::Node* panel = AddRect(canvas, "Panel", {0, 0}, {0, 0}, {0, 0}, {400, 300}, {100, 100});
    engine::Node* holder = scene().CreateNode("Holder", panel);
    holder->SetLocalPosition({10, 20, 0});
    auto* dot = AddRect(holder, "Dot", {1, 1}, {1, 1}, {0.5f, 0.5f}, {20, 10}, {5, 5})
                    ->GetComponent<RectTransform>();
    // The panel's corner (100, 100), the holder's (10, 20) and the dot's (5, 5) add up to a centre
    // of (115, 125). The dot's anchors add nothing, since the area they refer to has no size.
    ExpectRect(dot->ScreenRect(), {105, 120}, {125, 130});
    Input::SetScreenSize(1080, 2340);
    ExpectRect(dot->ScreenRect(), {105, 120}, {125, 130});
    // Just the dot was asked, yet the panel has moved too: its corner is 100 in from the new lower
    // left, so -540 + 100 = -440 and -1170 + 100 = -1070.
    EXPECT_EQ(panel->LocalPosition(), Vec3(-440, -1070, 0));

    engine::Node* loose = scene().CreateNode("Loose");
    auto* free = AddRect(loose, "Free", {0, 0}, {1, 1}, {0.5f, 0.5f}, {100, 100}, {50, 0})
                     ->GetComponent<RectTransform>();
    // Without a canvas, positions count from the middle of the screen, (540, 1170): a centre 50 to
    // the right and half of 100 either way.
    ExpectRect(free->ScreenRect(), {540, 1120}, {640, 1220});
}

TEST_F(RectTransformTest, StretchedChildOfAStretchedParent) {
    engine::Node* page = AddRect(canvas, "Page", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::Node* strip =
        AddRect(page, "Strip", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {0, 0});
    Input::SetScreenSize(540, 960);
    // In units the strip spans 50 to 1030 across and 0 to 960 up, half the page's height. Scale
    // 0.5 then gives the pixels.
    ExpectRect(strip->GetComponent<RectTransform>()->ScreenRect(), {25, 0}, {515, 480});
    EXPECT_EQ(canvas->GetComponent<Canvas>()->Size(), Vec2(1080, 1920));
}

}  // namespace
}  // namespace quiver::testing
