/*
 * Projects each active orb from the world to the canvas and puts a marker there while time runs
 * slow. Start makes one copy of the beacon per bullet slot, and marker k then follows slot k of
 * the controller's two bullet arrays. Update either places the markers or, at full speed or with
 * something missing, hides them through HideAll.
 */
#include "game/look/orb_beacons.h"

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace quiver::game {

void OrbBeacons::Describe(engine::TypeBuilder<OrbBeacons>& t) {
    t.Field("enemyController", &OrbBeacons::enemyController);
    t.Field("camera", &OrbBeacons::camera);
    t.Field("canvas", &OrbBeacons::canvas);
    t.Field("beacon", &OrbBeacons::beacon);
}

void OrbBeacons::Start() {
    if (!beacon) {
        return;
    }
    // Hidden before it is copied, so the copies start hidden too; allHidden_ begins as true and
    // HideAll would not touch them.
    beacon->SetActive(false);
    for (auto& copy : beacons_) {
        copy = scene().Instantiate(*beacon, &node());
    }
}

void OrbBeacons::Update() {
    const EnemyController* enemies = enemyController.Get();
    const engine::Camera* view = camera.Get();
    const engine::Canvas* ui = canvas.Get();
    const int width = engine::Input::ScreenWidth();
    const int height = engine::Input::ScreenHeight();
    // At full speed the orbs glow on their own; only the dimmed world needs the markers.
    if (enemies == nullptr || view == nullptr || ui == nullptr || width <= 0 || height <= 0 ||
        engine::Time::Scale() >= 1.0f) {
        HideAll();
        return;
    }
    const engine::Vec2 screen(static_cast<float>(width), static_cast<float>(height));
    const engine::Mat4 clip = view->ProjectionMatrix(screen.x / screen.y) * view->ViewMatrix();
    const engine::Vec2 centre = ui->ToScreen(engine::Vec2(0.0f));
    const float scale = ui->ScaleFactor();
    // Cleared even if no orb turns out to be in flight; the next HideAll then goes through the
    // markers once.
    allHidden_ = false;
    for (std::size_t k = 0; k < beacons_.size(); ++k) {
        engine::Node* marker = beacons_[k].Get();
        if (marker == nullptr) {
            continue;
        }
        const engine::Vec4 at = clip * engine::Vec4(enemies->ebullets[k].position, 1.0f);
        // A point with w at or below zero is not in front of the camera. Dividing by it would
        // mirror the point onto the screen or divide by zero, so its marker is hidden.
        const bool shown = enemies->ebulletdata[k].isactive && at.w > 0.0f;
        marker->SetActive(shown);
        if (!shown) {
            continue;
        }
        // Dividing by w gives -1 to 1 across the screen, mapped here to pixels: 0.5 on a width of
        // 1080 becomes 1.5 * 0.5 * 1080 = 810. With the canvas centre at 540 and a scale of 1.5,
        // the anchored x is 270 / 1.5 = 180.
        const engine::Vec2 pixel = (engine::Vec2(at.x, at.y) / at.w + 1.0f) * 0.5f * screen;
        if (auto* rect = marker->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition((pixel - centre) / scale);
        }
    }
}

void OrbBeacons::HideAll() {
    if (allHidden_) {
        return;
    }
    for (auto& marker : beacons_) {
        if (engine::Node* shown = marker.Get(); shown != nullptr && shown->ActiveSelf()) {
            shown->SetActive(false);
        }
    }
    allHidden_ = true;
}

}  // namespace quiver::game
