#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace quiver::engine {
namespace {

class CanvasSafeAreaTest : public ::quiver::testing::EngineFixture {
  protected:
    void TearDown() override { Input::Reset(); }

    /// A 200 x 100 bar at the middle of the canvas's top (or bottom) edge.
    RectTransform* AddBar(Scene& scene, Node* canvas, float edge) {
        auto* rect = scene.CreateNode("Bar", canvas)->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.5f, edge);
        rect->sizeDelta = {200, 100};
        return rect;
    }
};

struct Screen {
    const char* what;
    int width, height;
    ScreenInsets insets;
    // Expected: the top bar's top edge, the bottom bar's bottom edge, pixels per canvas unit.
    float top, bottom, scale;
};

TEST_F(CanvasSafeAreaTest, EdgeAnchoredRectsStayInsideTheSafeArea) {
    const Screen screens[] = {
        {"9:16, no insets", 1080, 1920, {}, 1920, 0, 1.0f},
        {"9:21, no insets", 1080, 2520, {}, 2520, 0, 1.0f},
        {"9:19.5 with a notch and a home bar", 1080, 2340, {0, 0, 132, 102}, 2208, 102, 1.0f},
        // Height decides: the reference layout shrinks to fit what is left.
        {"9:16 with insets", 1080, 1920, {0, 0, 120, 120}, 1800, 120, 1680.0f / 1920.0f},
        {"half the width of a 9:21 screen", 540, 1260, {0, 0, 60, 30}, 1200, 30, 0.5f},
        {"insets that leave nothing are not used", 1080, 1920, {0, 0, 1000, 1000}, 1920, 0, 1.0f},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.what);
        Input::SetScreenSize(screen.width, screen.height);
        Input::SetSafeInsets(screen.insets);
        Scene& scene = NewScene();
        Node* canvasNode = scene.CreateNode("Canvas");
        const Canvas* canvas = canvasNode->AddComponent<Canvas>();
        canvasNode->AddComponent<RectTransform>();
        const RectTransform* top = AddBar(scene, canvasNode, 1.0f);
        const RectTransform* bottom = AddBar(scene, canvasNode, 0.0f);
        BeginScene();
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), screen.scale);
        EXPECT_NEAR(top->ScreenRect().max.y, screen.top, 0.01f);
        EXPECT_NEAR(bottom->ScreenRect().min.y, screen.bottom, 0.01f);
        EXPECT_NEAR(top->ScreenRect().max.x - top->ScreenRect().min.x, 200 * screen.scale, 0.01f);
        // Centred across the width between the side insets.
        const float middle = (top->ScreenRect().max.x + top->ScreenRect().min.x) * 0.5f;
        EXPECT_NEAR(middle, screen.width * 0.5f, 0.01f);
    }
}

}  // namespace
}  // namespace quiver::engine
