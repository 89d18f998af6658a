#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/math/types.h"
#include "engine/platform/sdl/offscreen_renderer.h"
#include "engine/render/transform_history.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace quiver::engine::testing {

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};

/// A scene rendered offscreen at a small portrait size, read back for sampling pixels.
/// The context is shared by the suite; a machine without any GL context skips the tests.
/// QUIVER_TEST_CONTEXT=gles runs them on an OpenGL ES 3.0 context instead (ctest does both).
class RenderTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 108;
    static constexpr int kHeight = 192;

    static void SetUpTestSuite();
    void SetUp() override;

    /// A scene with a camera at the origin looking along +z and a light, begun in an engine.
    Scene& MakeScene();
    /// A canvas node at the scene's root.
    Node* AddCanvas(Scene& scene, int sortOrder = 0) {
        Node* canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<Canvas>()->sortOrder = sortOrder;
        canvas->AddComponent<RectTransform>();
        return canvas;
    }
    /// A graphic of `size` canvas units with anchors and pivot at `anchor`, moved by `position`.
    template <typename G>
    G* AddGraphic(Scene& scene, Node* parent, Vec2 anchor, Vec2 size, Vec2 position = Vec2(0)) {
        Node* node = scene.CreateNode("Graphic", parent);
        auto* rect = node->AddComponent<RectTransform>();
        rect->anchorMin = anchor;
        rect->anchorMax = anchor;
        rect->pivot = anchor;
        rect->sizeDelta = size;
        rect->anchoredPosition = position;
        return node->AddComponent<G>();
    }
    /// Ticks the engine `ticks` times, renders and reads back.
    void Render(int ticks = 1);
    /// The pixel at (x, y), origin at the bottom-left like screen positions.
    Rgba Pixel(int x, int y) const;
    int CountPixels(const std::function<bool(const Rgba&)>& test) const;
    /// Renders and reads back again without ticking.
    void RenderAgain();
    /// Renders and reads back a frame `alpha` of the way from `history` to the scene as it is.
    void RenderBetween(const TransformHistory& history, float alpha);

    std::unique_ptr<Engine> engine_;
    std::vector<std::uint8_t> pixels_;

  private:
    static bool OnGles();
    static std::unique_ptr<OffscreenRenderer>& Renderer();
    static std::string& Failure();
};

/// Colours as 0..255 channels differ by at most `tolerance` each.
::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance = 6);

}  // namespace quiver::engine::testing
