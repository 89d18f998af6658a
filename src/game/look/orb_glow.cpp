/*
 * Sets the size and colour of every enemy orb each tick, choosing by the time scale between the
 * slow look and the emitter's own start values.
 */
#include "game/look/orb_glow.h"

#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/fx/particle_emitter.h"
#include "game/enemies/enemy_controller.h"

namespace quiver::game {

void OrbGlow::Describe(engine::TypeBuilder<OrbGlow>& t) {
    t.Field("enemyController", &OrbGlow::enemyController);
    t.Field("slowSize", &OrbGlow::slowSize);
    t.Field("slowColor", &OrbGlow::slowColor);
}

void OrbGlow::Update() {
    EnemyController* enemies = enemyController.Get();
    // The emitter is needed even in slow motion, since the normal look is read from it afresh each
    // tick rather than saved and restored.
    if (enemies == nullptr || !enemies->ens) {
        return;
    }
    const bool slow = engine::Time::Scale() < 1.0f;
    const float size = slow ? slowSize : enemies->ens->startSize;
    const engine::Color color = slow ? slowColor : enemies->ens->startColor;
    // The controller hands its copies to the emitter every frame, so the look goes there.
    for (engine::Particle& orb : enemies->ebullets) {
        orb.size = size;
        orb.color = color;
    }
}

}  // namespace quiver::game
