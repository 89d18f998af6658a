/*
 * Draws built-in meshes through the offscreen renderer and samples single pixels to check facing,
 * screen direction, visibility and depth. Each test makes a scene, adds meshes in front of the
 * fixture's camera at the origin, renders and then reads the picture. Tests that loop over cases
 * make a new scene each time, which replaces the engine and with it the previous case's meshes.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_fixture.h"

namespace quiver::engine::testing {
namespace {

class MeshRenderTest : public RenderTest {
  protected:
    MeshRenderer* AddMesh(Scene& scene, BuiltinMesh mesh, Vec3 position, Color color) {
        Node* node = scene.CreateNode("Mesh");
        node->SetLocalPosition(position);
        auto* renderer = node->AddComponent<MeshRenderer>();
        renderer->mesh = mesh;
        renderer->color = color;
        return renderer;
    }
};

TEST_F(MeshRenderTest, CubeInFrontOfTheCameraColoursTheCentre) {
    Scene& scene = MakeScene();
    AddMesh(scene, BuiltinMesh::kCube, {0, 0, 5}, {1.0f, 0.0f, 0.0f, 1.0f});
    Render();
    // The light shines along the view, so the front face returns its full colour. That face is at
    // z = 4.5, where half a unit is about 18 pixels, so the corners stay black.
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), {255, 0, 0}));
    EXPECT_TRUE(Near(Pixel(2, 2), {0, 0, 0}));
    EXPECT_TRUE(Near(Pixel(kWidth - 3, kHeight - 3), {0, 0, 0}));
}

TEST_F(MeshRenderTest, EveryMeshShowsItsFrontToTheCamera) {
    for (int i = 0; i < kBuiltinMeshCount; ++i) {
        // The cast relies on the enumerators running from 0 to kBuiltinMeshCount - 1 without gaps.
        const auto mesh = static_cast<BuiltinMesh>(i);
        SCOPED_TRACE(EnumNames<BuiltinMesh>::kNames[static_cast<std::size_t>(i)]);
        Scene& scene = MakeScene();
        MeshRenderer* renderer = AddMesh(scene, mesh, {0, 0, 4}, {0.0f, 1.0f, 0.0f, 1.0f});
        if (mesh == BuiltinMesh::kPlane) {
            renderer->node().SetLocalEuler({-90.0f, 0.0f, 0.0f});  // stand it up, facing -z
        }
        Render();
        // Only a lower bound, because faces slanted away from the light come out darker than 255.
        EXPECT_GT(Pixel(kWidth / 2, kHeight / 2).g, 100);
    }
}

// The world is left-handed with +x right and +y up: what lies that way shows up there.
TEST_F(MeshRenderTest, WorldAxesMapOntoTheScreen) {
    struct Case {
        const char* name;
        Vec3 position;
        int x;
        int y;
    };
    // At z = 6 the view reaches 3.46 units up and 1.95 sideways. So x = 1 lands 27.7 pixels right
    // of the centre, near column 81, and y = 1.75 lands 48.5 pixels above it, near row 144.
    const Case cases[] = {
        {"right", {1.0f, 0, 6}, kWidth * 3 / 4, kHeight / 2},
        {"left", {-1.0f, 0, 6}, kWidth / 4, kHeight / 2},
        {"up", {0, 1.75f, 6}, kWidth / 2, kHeight * 3 / 4},
        {"down", {0, -1.75f, 6}, kWidth / 2, kHeight / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene& scene = MakeScene();
        AddMesh(scene, BuiltinMesh::kCube, c.position, {0.0f, 0.0f, 1.0f, 1.0f});
        Render();
        EXPECT_GT(Pixel(c.x, c.y).b, 100);
        // The point mirrored through the centre, (27, 96) for "right", is where the cube would
        // show if an axis were flipped.
        EXPECT_LT(Pixel(kWidth - c.x, kHeight - c.y).b, 10);
    }
}

TEST_F(MeshRenderTest, BehindTheCameraOrInactiveDrawsNothing) {
    Scene& scene = MakeScene();
    AddMesh(scene, BuiltinMesh::kCube, {0, 0, -5}, {1.0f, 1.0f, 1.0f, 1.0f});
    MeshRenderer* hidden = AddMesh(scene, BuiltinMesh::kCube, {0, 0, 5}, {1, 1, 1, 1});
    hidden->node().SetActive(false);
    Render();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), {0, 0, 0}));
}

TEST_F(MeshRenderTest, NearerMeshHidesFartherOne) {
    Scene& scene = MakeScene();
    // The nearer cube is created first, so painting in creation order would leave the centre
    // green.
    AddMesh(scene, BuiltinMesh::kCube, {0, 0, 4}, {1.0f, 0.0f, 0.0f, 1.0f});
    AddMesh(scene, BuiltinMesh::kCube, {0, 0, 8}, {0.0f, 1.0f, 0.0f, 1.0f});
    Render();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), {255, 0, 0}));
}

}  // namespace
}  // namespace quiver::engine::testing
