#include "app/level_overview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/bounds_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace quiver::app {
namespace {

constexpr float kDepthRange = 60.0f;  // clip this far either side of the ground
constexpr int kMaxHeight = 8192;

}  // namespace

int LevelOverview::Frame(engine::Scene& scene, int width) {
    auto* camera = scene.FindComponent<engine::Camera>();
    std::vector<engine::Collider2D*> colliders;
    engine::Physics2D::AllColliders(colliders);
    if (camera == nullptr || colliders.empty() || width <= 0) {
        return 0;
    }
    engine::Bounds2D field = colliders.front()->WorldBounds();
    for (const engine::Collider2D* collider : colliders) {
        const engine::Bounds2D box = collider->WorldBounds();
        field.Encapsulate(box.min);
        field.Encapsulate(box.max);
    }
    const engine::Vec2 size = field.Size() + engine::Vec2(2.0f * kBorder);
    const int height = std::clamp(
        static_cast<int>(std::lround(static_cast<float>(width) * size.y / size.x)), 1, kMaxHeight);
    // The view is as tall as the field, or as wide when the picture came out clamped.
    const float viewHeight =
        std::max(size.y, size.x * static_cast<float>(height) / static_cast<float>(width));
    const float distance = viewHeight * 0.5f / std::tan(kFieldOfView * 0.5f * 0.01745329f);
    const engine::Vec2 center = field.Center();
    camera->node().SetPosition({center.x, center.y, -distance});
    camera->node().SetEuler({0.0f, 0.0f, 0.0f});  // looking straight down, +y up the picture
    camera->fieldOfView = kFieldOfView;
    camera->keepPortraitWidth = false;  // the field's height decides here
    camera->topCover = 0.0f;
    camera->nearClip = distance - kDepthRange;
    camera->farClip = distance + kDepthRange;
    std::vector<engine::Canvas*> canvases;
    scene.FindComponents(canvases);
    for (engine::Canvas* canvas : canvases) {
        canvas->node().SetActive(false);
    }
    return height;
}

}  // namespace quiver::app
