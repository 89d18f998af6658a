/*
 * Checks that enemy scenes read from JSON behave as their fields describe, covering formations,
 * wall contact and bullet pools. Two cases go through Load, which runs the first frame with play
 * held, so they start from a roster that is laid out but has not stepped. The pool case parses its
 * own text instead and reads the component without a tick.
 */
#include <gtest/gtest.h>

#include "engine/data/scene_loader.h"
#include "game/enemies/enemy_scene.h"
#include "game/level/collisions.h"

namespace quiver::game {
namespace {

using engine::Vec3;

/// Small level files under tests/fixtures/enemies, loaded as the game loads them.
class EnemyFixtureScenesTest : public testing::EnemySceneTest {
  protected:
    EnemyController& Load(const char* file) {
        engine::SceneLoader loader(QUIVER_FIXTURES_DIR "/enemies");
        engine.SetScene(loader.LoadFile(std::string(QUIVER_FIXTURES_DIR "/enemies/") + file));
        GameManager::paused = true;
        Tick();  // first frame: the roster is laid out
        GameManager::paused = false;
        return *engine.scene()->FindComponent<EnemyController>();
    }
};

TEST_F(EnemyFixtureScenesTest, FormationsOfTheChosenLayoutOnly) {
    const EnemyController& loaded = Load("formations.json");
    ASSERT_EQ(loaded.enemy.size(), 5u);  // the squad's 2 x 2 and the lone sentry
    // Grid members land 5 either side of (50, 100) at depth 0, while the lone sentry keeps its
    // depth of 7.
    const Vec3 expected[] = {{45, 95, 0}, {55, 95, 0}, {45, 105, 0}, {55, 105, 0}, {-20, 30, 7}};
    const int hitPoints[] = {3, 3, 3, 3, 1};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(loaded.enemy[i].initpos, expected[i]) << i;
        EXPECT_EQ(loaded.enemy[i].health, hitPoints[i]) << i;
        EXPECT_EQ(loaded.enemies[i]->ChildCount(), 1u) << "muzzle of " << i;
    }
}

TEST_F(EnemyFixtureScenesTest, EnemyInsideAWallSettlesOnItsEdgeOnceTheWallsAreMeasured) {
    // At zero speed the enemy does not seek the archer, so any movement below comes from the
    // walls.
    EnemyController::espeed = 0.0f;
    EnemyController& loaded = Load("walls.json");
    engine::Node& stuck = *loaded.enemies[0];
    // The walls are measured half a second after the first frame, after that tick's enemy
    // step; until then nothing pushes.
    Tick(30);
    EXPECT_EQ(stuck.Position(), Vec3(102, 0, 4));
    ASSERT_EQ(loaded.colliderss->collisiondata.size(), 1u);
    Tick();
    // One tick closes three quarters of the gap to (110, 0, 0): x goes from 102 to 108 and z from
    // 4 to 1. Twenty more ticks shrink the rest far below the tolerance.
    EXPECT_FLOAT_EQ(stuck.Position().x, 108.0f);
    EXPECT_FLOAT_EQ(stuck.Position().z, 1.0f);
    Tick(20);
    EXPECT_NEAR(stuck.Position().x, 110.0f, 1e-3);
    EXPECT_NEAR(stuck.Position().z, 0.0f, 1e-3);
    EXPECT_FLOAT_EQ(stuck.Position().y, 0.0f);
}

TEST_F(EnemyFixtureScenesTest, BulletPoolsAreFieldsAScenePutsBulletsInFlightWith) {
    engine::SceneLoader loader(QUIVER_FIXTURES_DIR "/enemies");
    engine.SetScene(loader.LoadText(R"({"nodes": [{"name": "C", "components": [
        {"type": "EnemyController",
         "mbullets": [{"position": [0, 7, 0]}], "mbulletdata": [{"dir": [0, 1, 0], "isactive": true}],
         "ebullets": [], "ebulletdata": [{"distravel": 299, "isactive": true}]}]}]})",
                                    "pools.json"));
    const auto& pools = *engine.scene()->FindComponent<EnemyController>();
    EXPECT_EQ(pools.mbulletdata[0].dir, Vec3(0, 1, 0));
    EXPECT_TRUE(pools.mbulletdata[0].isactive);
    // The text lists a single bullet, so the next entry must read as inactive.
    EXPECT_FALSE(pools.mbulletdata[1].isactive);
    EXPECT_FLOAT_EQ(pools.ebulletdata[0].distravel, 299.0f);
    EXPECT_EQ(pools.mbullets[0].position, Vec3(0, 7, 0));
}

}  // namespace
}  // namespace quiver::game
