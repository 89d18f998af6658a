/*
 * Turns a scene into one frame: it clears the target, collects the layers, then walks them in
 * order, sending cameras to the mesh and particle passes and canvases to the UI pass. One light is
 * looked up per frame and shared by all cameras. Each camera gets its own RenderView, which
 * carries the matrices, axes and light values its passes need.
 */
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/transform_history.h"

namespace quiver::engine {
namespace {

// Behind the UI of a scene without a camera (a menu over nothing).
constexpr Color kNoCameraColor{0.12f, 0.14f, 0.20f, 1.0f};

// Emitters have no layer of their own: they are drawn by the cameras that see the default one.
constexpr int kParticleLayer = 0;

void Clear(CameraClear what, const Color& color) {
    if (what == CameraClear::kNothing) {
        return;
    }
    // glClear obeys the depth mask, so if an earlier pass had turned depth writes off, the depth
    // buffer would keep its old values.
    glDepthMask(GL_TRUE);
    if (what == CameraClear::kDepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
        return;
    }
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Without a light, a fixed direction and the colours of a default-constructed DirectionalLight are
// used, so the scene is still lit.
RenderView MakeView(const Camera& camera, const DirectionalLight* light, float aspect,
                    const TransformHistory* history, float alpha) {
    RenderView view;
    view.history = history;
    view.alpha = alpha;
    const Node& node = camera.node();
    // Position and rotation must come from the same source, since the view matrix and the camera
    // axes below are both built from them.
    const Vec3 position = history != nullptr ? history->Position(node, alpha) : node.Position();
    const Quat rotation = history != nullptr ? history->Rotation(node, alpha) : node.Rotation();
    view.viewProjection =
        camera.ProjectionMatrix(aspect) * Camera::ViewMatrixAt(position, rotation);
    view.cameraRight = RightOf(rotation);
    view.cameraUp = UpOf(rotation);
    view.cameraForward = ForwardOf(rotation);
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

void GlRenderer::Render(const Scene* scene, int width, int height, const TransformHistory* history,
                        float alpha) {
    glViewport(0, 0, width, height);
    Clear(CameraClear::kColorAndDepth, kNoCameraColor);
    if (scene == nullptr) {
        return;
    }
    layers_.Collect(*scene);
    const DirectionalLight* light = scene->FindComponent<DirectionalLight>();
    // A height of 0 counts as 1, which avoids dividing by zero: 800 x 0 gives an aspect of 800.
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    for (const DrawLayer& layer : layers_.layers()) {
        // A layer without a camera is taken to hold a canvas, which is dereferenced unchecked.
        if (layer.camera != nullptr) {
            DrawCamera(*scene, *layer.camera,
                       MakeView(*layer.camera, light, aspect, history, alpha));
        } else {
            uiPass_.Draw(*layer.canvas, width, height);
        }
    }
    // Runs once after the last layer, however many canvases were drawn, but not for a null scene.
    uiPass_.EndFrame();
}

void GlRenderer::DrawCamera(const Scene& scene, const Camera& camera, const RenderView& view) {
    Clear(camera.clearFlags, camera.clearColor);
    meshPass_.Draw(scene, camera, view);
    if (camera.Sees(kParticleLayer)) {
        particlePass_.Draw(scene, view);
    }
}

}  // namespace quiver::engine
