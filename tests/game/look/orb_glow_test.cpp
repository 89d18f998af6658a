/*
 * Checks that OrbGlow gives enemy bullets its slow size and color at a time scale of 0.1 and the
 * emitter's start values at 1. The test links a controller, an emitter and the glow by hand before
 * the scene begins, then sets the scale and ticks once ahead of each comparison.
 */
#include "game/look/orb_glow.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/engine_types.h"
#include "engine/fx/particle_emitter.h"
#include "game/enemies/enemy_controller.h"
#include "game/game_types.h"
#include "support/engine_fixture.h"

namespace quiver::game {
namespace {

class OrbGlowTest : public testing::EngineFixture {
  protected:
    OrbGlowTest() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        RegisterGameTypes(engine::TypeRegistry::Global());
    }
    // The time scale is shared by the whole process, so it is put back for whichever test runs
    // next.
    ~OrbGlowTest() override { engine::Time::SetScale(1.0f); }
};

TEST_F(OrbGlowTest, OrbsGrowAndLightenInSlowMotionAndGoBack) {
    engine::Scene& scene = NewScene();
    // The controller only holds the orbs here; it never begins.
    engine::Node* holder = scene.CreateNode("EnemyController");
    holder->SetActive(false);
    auto* enemies = holder->AddComponent<EnemyController>();
    auto* emitter = scene.CreateNode("Orbs")->AddComponent<engine::ParticleEmitter>();
    emitter->startSize = 3.2f;
    emitter->startColor = {1.0f, 0.54f, 0.16f, 1.0f};
    enemies->ens = emitter;
    auto* glow = scene.CreateNode("Glow")->AddComponent<OrbGlow>();
    glow->enemyController = enemies;
    BeginScene();
    struct Case {
        float timeScale;
        float size;
        engine::Color color;
    };
    // The slow case runs first, so the second shows a real return from slow values and not orbs
    // that never changed.
    for (const Case& c :
         {Case{0.1f, glow->slowSize, glow->slowColor}, Case{1.0f, 3.2f, emitter->startColor}}) {
        SCOPED_TRACE(c.timeScale);
        engine::Time::SetScale(c.timeScale);
        Tick();
        for (const engine::Particle& orb : enemies->ebullets) {
            EXPECT_EQ(orb.size, c.size);
            EXPECT_EQ(orb.color, c.color);
        }
    }
}

}  // namespace
}  // namespace quiver::game
