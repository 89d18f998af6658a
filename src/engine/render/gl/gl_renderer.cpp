#include "engine/render/gl/gl_renderer.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"

namespace quiver::engine {
namespace {

// Behind the UI of a scene without a camera (a menu over nothing).
constexpr Color kNoCameraColor{0.12f, 0.14f, 0.20f, 1.0f};

Vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

RenderView MakeView(const Camera& camera, const DirectionalLight* light, float aspect) {
    RenderView view;
    view.viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    view.cameraRight = camera.node().Right();
    view.cameraUp = camera.node().Up();
    view.cameraForward = camera.node().Forward();
    if (light != nullptr) {
        view.lightDirection = light->Direction();
        view.lightColor = Rgb(light->color) * light->intensity;
        view.ambientColor = Rgb(light->ambientColor);
    } else {
        const DirectionalLight fallback;
        view.lightDirection = glm::normalize(Vec3(0.3f, -0.6f, 0.7f));
        view.lightColor = Rgb(fallback.color);
        view.ambientColor = Rgb(fallback.ambientColor);
    }
    return view;
}

}  // namespace

void GlRenderer::Render(const Scene* scene, int width, int height) {
    glViewport(0, 0, width, height);
    const Camera* camera = scene != nullptr ? scene->FindComponent<Camera>() : nullptr;
    const Color clear = camera != nullptr ? camera->clearColor : kNoCameraColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scene == nullptr) {
        return;
    }
    if (camera != nullptr) {
        const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
        const RenderView view = MakeView(*camera, scene->FindComponent<DirectionalLight>(), aspect);
        meshPass_.Draw(*scene, view);
        particlePass_.Draw(*scene, view);
    }
    uiPass_.Draw(*scene, width, height);
}

}  // namespace quiver::engine
