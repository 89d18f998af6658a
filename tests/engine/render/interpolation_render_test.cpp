/*
 * Checks that a frame drawn between two ticks shows things at their in-between positions.
 * TransformHistory captures the scene at one tick, the nodes are moved as the next tick would move
 * them, and RenderBetween draws at a fraction alpha of the way. The result is measured as the mean
 * column of the lit pixels and compared with a plain render of nodes placed there by hand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_fixture.h"
#include "engine/render/transform_history.h"

namespace quiver::engine::testing {
namespace {

class InterpolationRenderTest : public RenderTest {
  protected:
    /// The mean column of the lit pixels.
    float LitCentre() const {
        double sum = 0.0;
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The boxes are drawn mostly red, so the red channel alone tells them from the
                // darker background.
                if (Pixel(x, y).r > 60) {
                    sum += x;
                    ++count;
                }
            }
        }
        EXPECT_GT(count, 0) << "nothing drawn";
        // -1 lies left of every real column, so an empty picture avoids a division by zero and
        // also fails the rising check in the caller.
        return count > 0 ? static_cast<float>(sum / count) : -1.0f;
    }
};

struct Motion {
    const char* what;
    Vec3 boxFrom, boxTo;
    Vec3 cameraFrom, cameraTo;
};

// A frame drawn between two ticks shows the box where it would stand had it moved that far:
// the same picture as the box (or the camera) put at the in-between position.
TEST_F(InterpolationRenderTest, FramesBetweenTicksDrawBetweenTheTwoTicksPositions) {
    // In the second case the camera goes from 1 to -1 past a still box, so the box moves from -1
    // to 1 relative to it, as in the first case, and the lit column rises in both.
    const Motion motions[] = {
        {"box moves", {-1.0f, 0, 6}, {1.0f, 0, 6}, {0, 0, 0}, {0, 0, 0}},
        {"camera moves", {0, 0, 6}, {0, 0, 6}, {1.0f, 0, 0}, {-1.0f, 0, 0}},
    };
    for (const Motion& motion : motions) {
        SCOPED_TRACE(motion.what);
        Scene& scene = MakeScene();
        Node* camera = &scene.FindComponent<Camera>()->node();
        Node* box = scene.CreateNode("Box");
        auto* renderer = box->AddComponent<MeshRenderer>();
        renderer->mesh = BuiltinMesh::kCube;
        renderer->color = {1.0f, 0.2f, 0.2f, 1.0f};
        box->SetLocalPosition(motion.boxFrom);
        camera->SetLocalPosition(motion.cameraFrom);
        Render();
        TransformHistory history;
        // The capture has to come before the nodes move, as it holds the positions that alpha 0
        // stands for.
        history.Capture(scene);
        box->SetLocalPosition(motion.boxTo);  // what the next tick does
        camera->SetLocalPosition(motion.cameraTo);

        float previous = -1.0f;
        for (const float alpha : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            SCOPED_TRACE(alpha);
            RenderBetween(history, alpha);
            const float between = LitCentre();
            EXPECT_GT(between, previous) << "the box moves one way only";
            previous = between;

            // The reference picture: at alpha 0.25 the moving box is put at -1 + 0.25 * 2 = -0.5
            // and drawn without the history.
            box->SetLocalPosition(glm::mix(motion.boxFrom, motion.boxTo, alpha));
            camera->SetLocalPosition(glm::mix(motion.cameraFrom, motion.cameraTo, alpha));
            RenderAgain();
            EXPECT_NEAR(between, LitCentre(), 0.5f);
            // RenderBetween blends from the capture towards where the nodes stand now, so they
            // must be back at the later tick's positions before the next alpha.
            box->SetLocalPosition(motion.boxTo);
            camera->SetLocalPosition(motion.cameraTo);
        }
    }
}

TEST_F(InterpolationRenderTest, AMeshMadeSinceTheLastTickIsDrawnWhereItIs) {
    Scene& scene = MakeScene();
    Render();
    TransformHistory history;
    history.Capture(scene);
    Node* box = scene.CreateNode("Box");
    box->SetLocalPosition({1.0f, 0, 6});
    box->AddComponent<MeshRenderer>()->color = {1.0f, 0.2f, 0.2f, 1.0f};
    RenderAgain();
    const float now = LitCentre();
    // Alpha 0 leans entirely on the captured tick, in which this box does not exist, so it must be
    // drawn at its current place.
    RenderBetween(history, 0.0f);
    EXPECT_NEAR(LitCentre(), now, 0.01f);
}

}  // namespace
}  // namespace quiver::engine::testing
