#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_fixture.h"
#include "engine/ui/image.h"

namespace quiver::engine::testing {
namespace {

constexpr int kModelLayer = 5;
constexpr Rgba kBlack{0, 0, 0};
constexpr Rgba kGreen{0, 255, 0};
constexpr Rgba kRed{255, 0, 0};
constexpr Rgba kBlue{0, 0, 255};
constexpr Rgba kWhite{255, 255, 255};

// The picture is 108 x 192 with its centre at (54, 96). Both cameras stand at the origin
// looking along +z: a small green world cube at the centre (z = 3, 30 pixels across) and a
// large red model cube behind it (z = 8, 76 pixels across) that only the second camera sees.
class LayeredRenderTest : public RenderTest {
  protected:
    Camera& MainCamera(Scene& scene) { return *scene.FindComponent<Camera>(); }
    MeshRenderer* AddCube(Scene& scene, Vec3 position, float size, Color color, int layer) {
        Node* node = scene.CreateNode("Cube");
        node->SetLocalPosition(position);
        node->SetLocalScale(Vec3(size));
        auto* mesh = node->AddComponent<MeshRenderer>();
        mesh->color = color;
        mesh->layer = layer;
        return mesh;
    }
    Camera* AddModelCamera(Scene& scene, float depth, CameraClear clear) {
        Camera* camera = scene.CreateNode("ModelCamera")->AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
        camera->depth = depth;
        camera->clearFlags = clear;
        camera->clearColor = {0, 0, 1, 1};
        camera->cullingMask = 1 << kModelLayer;
        return camera;
    }
    void AddWorldAndModel(Scene& scene) {
        MainCamera(scene).cullingMask = ~(1 << kModelLayer);
        AddCube(scene, {0, 0, 3}, 0.5f, {0, 1, 0, 1}, 0);
        AddCube(scene, {0, 0, 8}, 3.0f, {1, 0, 0, 1}, kModelLayer);
    }

    static constexpr int kCentreX = 54;
    static constexpr int kCentreY = 96;
    static constexpr int kModelOnlyX = 79;  // inside the model cube, outside the world cube
};

TEST_F(LayeredRenderTest, EachCameraClearsWhatItSaysAndDrawsItsOwnLayers) {
    struct Case {
        const char* name;
        CameraClear clear;
        Rgba centre;     // the world cube in front of the model
        Rgba modelOnly;  // the model alone
        Rgba corner;     // neither
    };
    const Case cases[] = {
        {"colour and depth: the world is wiped", CameraClear::kColorAndDepth, kRed, kRed, kBlue},
        {"depth only: the model stands in front of the world", CameraClear::kDepthOnly, kRed, kRed,
         kBlack},
        {"nothing: the nearer world hides the model", CameraClear::kNothing, kGreen, kRed, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene& scene = MakeScene();
        AddWorldAndModel(scene);
        AddModelCamera(scene, 1, c.clear);
        Render();
        EXPECT_TRUE(Near(Pixel(kCentreX, kCentreY), c.centre));
        EXPECT_TRUE(Near(Pixel(kModelOnlyX, kCentreY), c.modelOnly));
        EXPECT_TRUE(Near(Pixel(3, 3), c.corner));
    }
}

TEST_F(LayeredRenderTest, CamerasDrawInOrderOfDepthWhateverTheSceneOrder) {
    Scene& scene = MakeScene();
    AddWorldAndModel(scene);
    Camera* model = AddModelCamera(scene, -1, CameraClear::kColorAndDepth);
    Render();
    // The model camera went first; the main camera's clear wiped it.
    EXPECT_TRUE(Near(Pixel(kCentreX, kCentreY), kGreen));
    EXPECT_TRUE(Near(Pixel(kModelOnlyX, kCentreY), kBlack));

    model->SetEnabled(false);
    MainCamera(scene).cullingMask = -1;
    RenderAgain();
    EXPECT_TRUE(Near(Pixel(kModelOnlyX, kCentreY), kRed)) << "a camera seeing every layer";
}

TEST_F(LayeredRenderTest, AModelStandsOnAPageAndAPopUpOverBoth) {
    Scene& scene = MakeScene();
    AddWorldAndModel(scene);
    AddModelCamera(scene, 2, CameraClear::kDepthOnly);
    // Declared pop-up first: the sort order, not the scene order, puts it on top.
    Node* popup = AddCanvas(scene, 3);
    // The right half of the centre: x 54..108, y 66..126.
    AddGraphic<Image>(scene, popup, {0.5f, 0.5f}, {540, 600}, {270, 0})->color = {1, 1, 1, 1};
    Node* page = AddCanvas(scene, 1);
    Image* backdrop = AddGraphic<Image>(scene, page, {0, 0}, {0, 0});
    backdrop->node().GetComponent<RectTransform>()->anchorMax = {1, 1};
    backdrop->color = {0, 0, 1, 1};
    Render();
    EXPECT_TRUE(Near(Pixel(3, 180), kBlue)) << "the page covers the world's backdrop";
    EXPECT_TRUE(Near(Pixel(30, kCentreY), kRed)) << "the model stands on the page";
    EXPECT_TRUE(Near(Pixel(kModelOnlyX, kCentreY), kWhite)) << "the pop-up covers the model";
    EXPECT_TRUE(Near(Pixel(100, 70), kWhite)) << "and the page";
}

}  // namespace
}  // namespace quiver::engine::testing
