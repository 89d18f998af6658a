#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"
#include "game/enemies/enemy_controller.h"

namespace quiver::engine {
class Node;
class Text;
}  // namespace quiver::engine

namespace quiver::game {

class Player;

/// Shows what killed the archer, so a death is never a mystery: a burst of light where it
/// fell, a short shake of the camera, and a pulsing red ring on the cause, the enemy that
/// touched it or the orb that hit it (the orb with a streak back along its flight); then the
/// camera closes in on the archer and its killer, and the fail page's label names what it was.
/// It only watches the level's state once a tick; the rules never hear of it. A retry clears it.
class DeathMark : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<DeathMark>& t);

    void OnEnable() override;
    void Update() override;

    engine::Handle<Player> player;
    engine::Handle<EnemyController> enemyController;
    engine::Handle<engine::Node> burst;
    engine::Handle<engine::Node> marker;
    engine::Handle<engine::Node> trail;
    engine::Handle<engine::Text> causeLabel;  // on the fail page
    std::string orbCause = "SHOT BY AN ORB";
    std::string touchCause = "CAUGHT BY AN ENEMY";

    static constexpr int kBurstTicks = 20;
    static constexpr int kShakeTicks = 24;
    static constexpr float kShake = 1.8f;  // world units at the start, easing to nothing
    static constexpr int kZoomTicks = 40;  // after the shake, closing in on the moment
    static constexpr float kZoom = 0.55f;  // of the follow distance, at the closest

  private:
    void Begin(const Player& archer);
    void Animate();
    void Clear();
    /// Where the orb that killed the archer was last seen, and its flight; false when it was
    /// not an orb.
    bool KillingOrb(const engine::Vec3& archer, engine::Vec3& where, engine::Vec3& flight) const;
    void Remember();
    void CloseIn(engine::Node& camera, const engine::Vec3& followOffset) const;
    void NameCause(bool orb);

    bool wasDead_ = false;
    int ticks_ = 0;  // since the death
    engine::Vec3 cameraRest_{0.0f};
    engine::Vec3 focus_{0.0f};  // between the archer and what killed it
    std::array<engine::Vec3, EnemyController::kEnemyBullets> orbs_{};
    std::array<engine::Vec3, EnemyController::kEnemyBullets> flights_{};
    std::array<bool, EnemyController::kEnemyBullets> flying_{};
};

}  // namespace quiver::game
