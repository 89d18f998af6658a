#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/enemies/enemy_controller.h"

namespace quiver::engine {
class Camera;
class Canvas;
class Node;
}  // namespace quiver::engine

namespace quiver::game {

/// Keeps the enemies' orbs in sight when the world drops into slow motion: the dark overlay
/// dims the whole world, orbs included, so a bright marker on the display above the overlay
/// stands over each orb in flight. Only the look changes; the orbs fly as the controller says.
class OrbBeacons : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<OrbBeacons>& t);

    void Start() override;
    void Update() override;

    engine::Handle<EnemyController> enemyController;
    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::Node> beacon;  // the marker copied once per orb; hidden itself

  private:
    void HideAll();

    std::array<engine::Handle<engine::Node>, EnemyController::kEnemyBullets> beacons_{};
    // The markers start hidden, as their original is; once hidden again, full-speed ticks
    // leave them alone until one is shown.
    bool allHidden_ = true;
};

}  // namespace quiver::game
