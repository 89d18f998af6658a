/*
 * Loads scenes through the engine's SceneLoader and checks that the node trees it returns hold the
 * nodes, components and emitter settings listed here. The first test reads a scene the fixture
 * loads before it runs; the second wraps one prefab at a time in a tiny scene and inspects the
 * root's first child. No test body runs a tick, so the checks see the state straight after
 * loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/fx/animator.h"
#include "engine/fx/particle_emitter.h"
#include "engine/physics/box_collider_2d.h"
#include "game/look/archer_pose.h"
#include "game/look/enemy_look.h"
#include "game/look/hit_puff.h"
#include "support/game_fixture.h"

namespace quiver::game {
namespace {

const std::filesystem::path kScenes = std::filesystem::path(QUIVER_ASSETS_DIR) / "scenes";

// The level scene is put together from these prefabs by name and child position, so the
// parts the game logic reaches for must stay where it looks for them.
class LookPrefabsTest : public quiver::testing::GameFixture {
  protected:
    void SetUp() override {
        scene = engine::SceneLoader(kScenes).LoadFile(kScenes / "LookTest.json");
    }
    engine::Node* Find(std::string_view path) const {
        // A miss is recorded without ending the test and null is returned, so a caller that goes
        // on to use the node must assert on it first.
        engine::Node* node = scene->FindPath(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }

    std::unique_ptr<engine::Scene> scene;
};

TEST_F(LookPrefabsTest, CarryWhatTheGameReachesFor) {
    engine::Node* model = Find("/Player/Model");
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->GetComponent<engine::Animator>(), nullptr);
    EXPECT_NE(model->GetComponent<ArcherPose>(), nullptr);
    for (std::string_view part : {"/Player/ls", "/Player/rs", "/Player/ceff"}) {
        Find(part);
    }

    engine::Node* enemy = Find("/3");
    ASSERT_NE(enemy, nullptr);
    // The order of children counts here, not only the name: the muzzle has to be child 0.
    EXPECT_EQ(enemy->Child(0)->name(), "muzzle");
    EXPECT_NE(enemy->GetComponent<EnemyLook>(), nullptr);
    EXPECT_EQ(enemy->GetComponentInChildren<engine::Collider2D>(), nullptr);

    engine::Node* finish = Find("/FINISH");
    ASSERT_NE(finish, nullptr);
    EXPECT_NE(finish->GetComponent<engine::BoxCollider2D>(), nullptr);
}

TEST_F(LookPrefabsTest, EffectsAndBulletsAreSetUpForTheirPools) {
    // Builds scene text with a single node that includes the named prefab, so the prefab ends up
    // as child 0 of the root. The callers keep the returned scene in a local, because the node
    // pointers they take from it are plain ones.
    const auto loaded = [](const char* file) {
        return engine::SceneLoader(kScenes).LoadText(
            std::string(R"({"nodes": [{"include": "prefabs/)") + file + R"("}]})", file);
    };
    const auto effectScene = loaded("kill_effect.json");
    const engine::Node* effect = effectScene->root().Child(0);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_NE(effect->GetComponent<HitPuff>(), nullptr);
    EXPECT_EQ(effect->GetComponent<engine::ParticleEmitter>()->shape, engine::ParticleShape::kPuff);
    EXPECT_NE(effect->FindChild("Flash"), nullptr);

    const auto bulletScene = loaded("bullet_emitters.json");
    const engine::Node* bullets = bulletScene->root().Child(0);
    const auto* arrows =
        bullets->FindChild("ArcherBullets")->GetComponent<engine::ParticleEmitter>();
    const auto* orbs = bullets->FindChild("EnemyBullets")->GetComponent<engine::ParticleEmitter>();
    EXPECT_EQ(arrows->maxParticles, 100);
    EXPECT_EQ(arrows->shape, engine::ParticleShape::kArrow);
    EXPECT_EQ(orbs->maxParticles, 50);
    EXPECT_EQ(orbs->shape, engine::ParticleShape::kOrb);
}

}  // namespace
}  // namespace quiver::game
