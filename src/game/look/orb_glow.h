#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace quiver::game {

class EnemyController;

/// Keeps the enemies' orbs readable under the dark overlay of slow motion: while time runs
/// slow they are drawn larger and lighter, and back as the emitter makes them at normal speed.
/// Only the look of the particles changes; where they fly is the controller's business.
class OrbGlow : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<OrbGlow>& t);

    void Update() override;

    engine::Handle<EnemyController> enemyController;
    float slowSize = 5.0f;
    engine::Color slowColor{1.0f, 0.84f, 0.5f, 1.0f};
};

}  // namespace quiver::game
