/*
 * Checks which cameras and canvases LayerOrder collects from a scene and in what order they are
 * drawn. The helpers add nodes to the pending scene, BeginScene starts it, and Order then collects
 * from the running scene and turns the layers into node names. A camera's depth and a canvas's
 * sort order are compared on one scale.
 */
#include "engine/render/layer_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "support/engine_fixture.h"

namespace quiver::testing {
namespace {

using engine::Camera;
using engine::Canvas;
using engine::DrawLayer;
using engine::LayerOrder;

class LayerOrderTest : public EngineFixture {
  protected:
    /// The names of the layers' nodes in drawing order.
    std::vector<std::string> Order() {
        LayerOrder order;
        order.Collect(*engine.scene());
        std::vector<std::string> names;
        for (const DrawLayer& layer : order.layers()) {
            // A layer stands for either a camera or a canvas, so a null camera means that the
            // canvas pointer is the one to follow.
            names.push_back(layer.camera != nullptr ? layer.camera->node().name()
                                                    : layer.canvas->node().name());
        }
        return names;
    }
    Camera* AddCamera(const std::string& name, float depth) {
        // Nodes go into the pending scene, so both Add helpers belong between NewScene and
        // BeginScene.
        Camera* camera = pending->CreateNode(name)->AddComponent<Camera>();
        camera->depth = depth;
        return camera;
    }
    Canvas* AddCanvas(const std::string& name, int sortOrder, engine::Node* parent = nullptr) {
        Canvas* canvas = pending->CreateNode(name, parent)->AddComponent<Canvas>();
        canvas->sortOrder = sortOrder;
        return canvas;
    }
};

TEST_F(LayerOrderTest, CamerasByDepthAndCanvasesBySortOrderOnOneScale) {
    struct Item {
        const char* name;
        bool camera;
        // Holds the depth of a camera or the sort order of a canvas; canvas rows need whole
        // numbers, as the cast below would turn 1.5 into 1.
        float order;
    };
    struct Case {
        const char* name;
        std::vector<Item> sceneOrder;
        std::vector<std::string> drawOrder;
    };
    // On a tie the camera goes first: in the first case Main, Hud and Menu are all at 0, and Main
    // is drawn before Hud although Hud comes earlier in the scene. The fractional case sorts as
    // 0.5, 1, 1.5, 2.
    const Case cases[] = {
        {"defaults: the world, then the canvases in scene order",
         {{"Hud", false, 0}, {"Main", true, 0}, {"Menu", false, 0}},
         {"Main", "Hud", "Menu"}},
        {"a model over a page, a pop-up over both",
         {{"Popup", false, 3}, {"Model", true, 2}, {"Page", false, 1}, {"Main", true, 0}},
         {"Main", "Page", "Model", "Popup"}},
        {"a canvas below zero goes under the world",
         {{"Main", true, 0}, {"Backdrop", false, -1}},
         {"Backdrop", "Main"}},
        {"fractional depths fall between sort orders",
         {{"Over", true, 1.5f}, {"Two", false, 2}, {"One", false, 1}, {"Under", true, 0.5f}},
         {"Under", "One", "Over", "Two"}},
        {"equal cameras keep scene order", {{"B", true, 1}, {"A", true, 1}}, {"B", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own scene, or the layers of the case before would be collected as
        // well.
        NewScene();
        for (const Item& item : c.sceneOrder) {
            if (item.camera) {
                AddCamera(item.name, item.order);
            } else {
                AddCanvas(item.name, static_cast<int>(item.order));
            }
        }
        BeginScene();
        EXPECT_EQ(Order(), c.drawOrder);
    }
}

TEST_F(LayerOrderTest, OnlyLiveCamerasAndOutermostCanvasesAreLayers) {
    NewScene();
    AddCamera("Main", 0);
    // A disabled component and an inactive node are separate ways to be left out, so each has its
    // own camera here.
    AddCamera("Off", 1)->SetEnabled(false);
    AddCamera("Hidden", 2)->node().SetActive(false);
    Canvas* page = AddCanvas("Page", 0);
    // With sort order 5 it would come last in the list if a nested canvas were counted as a layer
    // of its own.
    AddCanvas("Inner", 5, &page->node());  // drawn with its page
    AddCanvas("Closed", 1)->node().SetActive(false);
    BeginScene();
    // Main and Page are both at 0, so the camera comes first here too.
    EXPECT_EQ(Order(), (std::vector<std::string>{"Main", "Page"}));
}

}  // namespace
}  // namespace quiver::testing
