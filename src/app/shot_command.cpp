#include "app/shot_command.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/platform/sdl/offscreen_renderer.h"
#include "engine/platform/sdl/png_file.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"

namespace quiver::app {
namespace {

struct ShotOptions {
    std::string scene = "GamePlay";
    long frames = 1;
    std::string out = "shot.png";
    std::string size = "1080x1920";
};

bool ParseSize(const std::string& text, int& width, int& height) {
    char extra = 0;
    return std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) == 2 && width > 0 &&
           height > 0 && width <= 8192 && height <= 8192;
}

// Until scenes come from files: a field with walls, the archer and a few enemies.
std::unique_ptr<engine::Scene> PreviewScene(const std::string& name) {
    using namespace engine;
    auto scene = std::make_unique<Scene>(name);
    Node* camera = scene->CreateNode("Camera");
    camera->SetLocalPosition({0, -70, -110});
    camera->SetLocalEuler({-32.5f, 0, 0});
    camera->AddComponent<Camera>()->fieldOfView = 50.0f;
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
    const Vec3 standUp{-90, 0, 0};
    add(BuiltinMesh::kQuad, {0, 150, 0}, {100, 400, 1}, {0.91f, 0.85f, 0.69f, 1}, {});
    add(BuiltinMesh::kCube, {-45, 120, -3}, {6, 240, 6}, {0.42f, 0.48f, 0.56f, 1}, {});
    add(BuiltinMesh::kCube, {45, 120, -3}, {6, 240, 6}, {0.42f, 0.48f, 0.56f, 1}, {});
    add(BuiltinMesh::kCube, {-10, 60, -3}, {20, 4, 6}, {0.42f, 0.48f, 0.56f, 1}, {});
    add(BuiltinMesh::kCapsule, {0, 0, -2.5f}, {4, 2.5f, 4}, {0.18f, 0.44f, 0.92f, 1}, standUp);
    add(BuiltinMesh::kSphere, {-8, 90, -2.5f}, {4.5f, 4.5f, 4.5f}, {0.88f, 0.28f, 0.28f, 1}, {});
    add(BuiltinMesh::kCylinder, {8, 95, -2.5f}, {4, 5, 4}, {0.69f, 0.23f, 0.55f, 1}, standUp);
    add(BuiltinMesh::kCone, {0, 130, -2.5f}, {5, 5, 5}, {0.36f, 0.16f, 0.53f, 1}, standUp);
    return scene;
}

int RunShot(const ShotOptions& options) {
    int width = 0;
    int height = 0;
    if (!ParseSize(options.size, width, height)) {
        std::fprintf(stderr, "quiver shot: --size wants WIDTHxHEIGHT, such as 1080x1920\n");
        return 2;
    }
    try {
        engine::Input::SetScreenSize(width, height);
        engine::Engine engine(PreviewScene);
        engine.LoadNow(options.scene);
        for (long i = 0; i < options.frames; ++i) {
            engine.Tick();
        }
        engine::OffscreenRenderer renderer(width, height);
        renderer.Render(engine.scene());
        std::vector<std::uint8_t> pixels;
        renderer.ReadPixels(pixels);
        if (!engine::WritePng(options.out, width, height, pixels)) {
            std::fprintf(stderr, "quiver shot: cannot write %s\n", options.out.c_str());
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quiver shot: %s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace

void AddShotCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<ShotOptions>();
    CLI::App* command = app.add_subcommand("shot", "render a scene offscreen to a PNG file");
    command->add_option("--scene", options->scene, "scene to load");
    command->add_option("--frames", options->frames, "ticks to run before the picture")
        ->check(CLI::NonNegativeNumber);
    command->add_option("--out", options->out, "PNG file to write");
    command->add_option("--size", options->size, "picture size in pixels, WIDTHxHEIGHT");
    command->callback([options, &exitCode] { exitCode = RunShot(*options); });
}

}  // namespace quiver::app
