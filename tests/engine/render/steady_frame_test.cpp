/*
 * Checks that drawing an unchanged scene makes no allocation through the counted path. The scene
 * mixes the built-in meshes, particles, images, text, a raw texture, a second camera and a second
 * canvas, so that one frame passes through many kinds of drawing. A few warm-up frames come first,
 * then the counter is made and one more frame is drawn without a tick.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/fx/particle_emitter.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/allocation_counter.h"

namespace quiver::engine::testing {
namespace {

class SteadyFrameTest : public RenderTest {
  protected:
    // Hides the fixture's AddGraphic of the same name; here size and placement do not matter, so
    // they are fixed.
    template <typename G>
    G* AddGraphic(Scene& scene, Node* canvas) {
        Node* node = scene.CreateNode("Graphic", canvas);
        node->AddComponent<RectTransform>()->sizeDelta = {600, 300};
        return node->AddComponent<G>();
    }
};

TEST_F(SteadyFrameTest, DrawingAnUnchangedSceneAllocatesNothing) {
    Scene& scene = MakeScene();
    for (int i = 0; i < kBuiltinMeshCount; ++i) {
        Node* node = scene.CreateNode("Mesh");
        // Spreads the meshes along x: the first at -3, the fourth at 0.
        node->SetLocalPosition({static_cast<float>(i) - 3.0f, 0, 8});
        node->AddComponent<MeshRenderer>()->mesh = static_cast<BuiltinMesh>(i);
    }
    auto* emitter = scene.CreateNode("Emitter")->AddComponent<ParticleEmitter>();
    Node* canvas = scene.CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    AddGraphic<Image>(scene, canvas)->cornerRadius = 40;
    AddGraphic<Image>(scene, canvas)->sprite = "star";
    AddGraphic<Text>(scene, canvas)->text = "LEVEL 12";
    auto picture = std::make_shared<Texture>();
    picture->width = 1;
    picture->height = 1;
    // One white RGBA pixel, four bytes to match the width and height of 1.
    picture->pixels = {255, 255, 255, 255};
    AddGraphic<RawImage>(scene, canvas)->texture = picture;
    // A model camera and a pop-up canvas over the page: drawing in layers is free too.
    auto* modelCamera = scene.CreateNode("Model Camera")->AddComponent<Camera>();
    modelCamera->depth = 1;
    modelCamera->clearFlags = CameraClear::kDepthOnly;
    Node* popup = scene.CreateNode("Pop-up");
    popup->AddComponent<Canvas>()->sortOrder = 2;
    popup->AddComponent<RectTransform>();
    AddGraphic<Image>(scene, popup)->cornerRadius = 20;
    Render();
    // Emitted after the first render because the emitter makes its buffer when it wakes. The next
    // two frames draw the particles, so first-use growth is over before counting starts.
    emitter->Emit(20);
    Render(2);

    ::quiver::testing::AllocationCounter counter;
    // Counts drawing and reading back only, since the engine does not tick. pixels_ already has
    // its size from the frames before.
    RenderAgain();
    // The GL driver underneath keeps its command buffers as it likes (llvmpipe allocates in
    // every frame); the renderer's own code allocates nothing.
    EXPECT_EQ(counter.NewCount(), 0u);
}

}  // namespace
}  // namespace quiver::engine::testing
