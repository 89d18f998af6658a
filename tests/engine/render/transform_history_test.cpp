/*
 * Checks the blending of node transforms between a captured state and the present one. Each test
 * begins a scene, captures it into a TransformHistory, changes or keeps the scene, and then asks
 * for blended values or captures again. An alpha of 0 stands for the captured state and 1 for the
 * current one.
 */
#include "engine/render/transform_history.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "support/allocation_counter.h"
#include "support/engine_fixture.h"

namespace quiver::engine {
namespace {

class TransformHistoryTest : public ::quiver::testing::EngineFixture {
  protected:
    Node* AddMesh(Scene& scene, Vec3 position) {
        Node* node = scene.CreateNode("Mesh");
        node->SetLocalPosition(position);
        node->AddComponent<MeshRenderer>();
        return node;
    }
};

TEST_F(TransformHistoryTest, BlendsFromTheCapturedTransformToTheCurrentOne) {
    Scene& scene = NewScene();
    Node* mesh = AddMesh(scene, {0, 0, 0});
    Node* camera = scene.CreateNode("Camera");
    camera->AddComponent<Camera>();
    BeginScene();
    TransformHistory history;
    history.Capture(scene);
    mesh->SetLocalPosition({4, -2, 0});
    camera->SetLocalPosition({0, 8, 0});
    camera->SetLocalEuler({0, 90, 0});
    for (const float alpha : {0.0f, 0.25f, 1.0f}) {
        SCOPED_TRACE(alpha);
        // Both nodes were captured at the origin, so the blend is simply the current position
        // times alpha: at 0.25 the mesh is at (1, -0.5, 0). Column 3 of the matrix holds the
        // translation.
        EXPECT_EQ(Vec3(history.WorldMatrix(*mesh, alpha)[3]), Vec3(4, -2, 0) * alpha);
        EXPECT_EQ(history.Position(*camera, alpha), Vec3(0, 8, 0) * alpha);
        // At 0.25 the angle is 22.5 degrees. It passes through trigonometry, so it needs a
        // tolerance where the positions compare exactly.
        EXPECT_NEAR(glm::degrees(glm::angle(history.Rotation(*camera, alpha))), 90.0f * alpha,
                    1e-3f);
    }
}

TEST_F(TransformHistoryTest, ANodeMadeAfterTheCaptureIsNeverMistakenForAGoneOne) {
    Scene& scene = NewScene();
    Node* gone = AddMesh(scene, {-5, 0, 0});
    BeginScene();
    TransformHistory history;
    history.Capture(scene);
    scene.Destroy(gone);
    Tick();  // destruction happens at the end of the tick
    // Made after the old one died, perhaps at its very address.
    Node* fresh = AddMesh(scene, {3, 0, 0});
    // Alpha 0 takes everything from the capture, so an entry left by the old node would show as
    // -5. A node without an entry must give its current place.
    EXPECT_EQ(Vec3(history.WorldMatrix(*fresh, 0.0f)[3]), Vec3(3, 0, 0));
}

TEST_F(TransformHistoryTest, CapturingASteadySceneAllocatesNothing) {
    Scene& scene = NewScene();
    for (int i = 0; i < 50; ++i) {
        AddMesh(scene, {static_cast<float>(i), 0, 0});
    }
    scene.CreateNode("Camera")->AddComponent<Camera>();
    BeginScene();
    TransformHistory history;
    // The first capture may grow the history's storage; only the second is counted.
    history.Capture(scene);
    ::quiver::testing::AllocationCounter counter;
    history.Capture(scene);
    EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
}  // namespace quiver::engine
