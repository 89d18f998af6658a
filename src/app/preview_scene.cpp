/*
 * Builds a small fixed scene in code, node by node, and hands its ownership to the caller. The
 * ground lies in the x-y plane at z = 0 and the camera sits on the negative z side, so a more
 * negative z means higher above the ground.
 */
#include "app/preview_scene.h"

#include <cstdio>

#include "engine/core/input.h"

#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"

namespace quiver::app {
namespace {

// Reports the pointer, so a windowed run can be checked by hand.
class PointerEcho : public engine::Component {
  public:
    void Update() override {
        using engine::Input;
        // Both edges can fall in one update; the line then says "down" only.
        if (Input::PointerWentDown() || Input::PointerWentUp()) {
            std::fprintf(stderr, "pointer %s at %.1f %.1f of %dx%d\n",
                         Input::PointerWentDown() ? "down" : "up", Input::PointerPosition().x,
                         Input::PointerPosition().y, Input::ScreenWidth(), Input::ScreenHeight());
        }
    }
};

}  // namespace

// Until scenes come from files: a field with walls, the archer and a few enemies.
std::unique_ptr<engine::Scene> PreviewScene(const std::string& name) {
    using namespace engine;
    auto scene = std::make_unique<Scene>(name);
    Node* camera = scene->CreateNode("Camera");
    // The tilt and the offset belong together: 110 * tan(32.5 degrees) is about 70, so the middle
    // of the view meets z = 0 near y = 0, where the capsule stands. Change one and the other has
    // to follow.
    camera->SetLocalPosition({0, -70, -110});
    camera->SetLocalEuler({-32.5f, 0, 0});
    camera->AddComponent<Camera>()->fieldOfView = 50.0f;
    camera->AddComponent<PointerEcho>();
    Node* light = scene->CreateNode("Light");
    light->SetLocalEuler({-50.0f, -30.0f, 0});
    light->AddComponent<DirectionalLight>();
    auto add = [&scene](BuiltinMesh mesh, Vec3 position, Vec3 scale, Color color, Vec3 euler) {
        Node* node = scene->CreateNode("Mesh");
        node->SetLocalPosition(position);
        node->SetLocalScale(scale);
        node->SetLocalEuler(euler);
        auto* renderer = node->AddComponent<MeshRenderer>();
        renderer->mesh = mesh;
        renderer->color = color;
    };
    // Turns a mesh's own y axis onto the z axis, so that it stands up from the ground. Scale
    // applies before the turn, so the middle scale number is the height of these meshes.
    const Vec3 standUp{-90, 0, 0};
    add(BuiltinMesh::kQuad, {0, 150, 0}, {100, 400, 1}, {0.91f, 0.85f, 0.69f, 1}, {});
    // The z of -3 is half the depth of 6: a cube one unit wide then spans z from -6 to 0 and rests
    // on the ground.
    add(BuiltinMesh::kCube, {-45, 120, -3}, {6, 240, 6}, {0.42f, 0.48f, 0.56f, 1}, {});
    add(BuiltinMesh::kCube, {45, 120, -3}, {6, 240, 6}, {0.42f, 0.48f, 0.56f, 1}, {});
    add(BuiltinMesh::kCube, {-10, 60, -3}, {20, 4, 6}, {0.42f, 0.48f, 0.56f, 1}, {});
    add(BuiltinMesh::kCapsule, {0, 0, -2.5f}, {4, 2.5f, 4}, {0.18f, 0.44f, 0.92f, 1}, standUp);
    add(BuiltinMesh::kSphere, {-8, 90, -2.5f}, {4.5f, 4.5f, 4.5f}, {0.88f, 0.28f, 0.28f, 1}, {});
    add(BuiltinMesh::kCylinder, {8, 95, -2.5f}, {4, 5, 4}, {0.69f, 0.23f, 0.55f, 1}, standUp);
    add(BuiltinMesh::kCone, {0, 130, -2.5f}, {5, 5, 5}, {0.36f, 0.16f, 0.53f, 1}, standUp);
    return scene;
}

}  // namespace quiver::app
