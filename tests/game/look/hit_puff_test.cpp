#include "game/look/hit_puff.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/mesh_renderer.h"
#include "support/allocation_counter.h"
#include "support/game_fixture.h"

namespace quiver::game {
namespace {

class HitPuffTest : public testing::GameFixture {
  protected:
    /// A kill effect as the prefab builds it, hidden until a hit shows it.
    void MakeEffect() {
        engine::Scene& scene = NewScene();
        effect = scene.CreateNode("KillEffect");
        emitter = effect->AddComponent<engine::ParticleEmitter>();
        emitter->maxParticles = static_cast<int>(HitPuff::kPuffs);
        emitter->shape = engine::ParticleShape::kPuff;
        puff = effect->AddComponent<HitPuff>();
        engine::Node* flashNode = scene.CreateNode("Flash", effect);
        flash = flashNode->AddComponent<engine::MeshRenderer>();
        flash->mesh = engine::BuiltinMesh::kSphere;
        flash->color.a = 0.0f;
        effect->SetActive(false);
        BeginScene();
        Tick();
    }

    engine::Node* effect = nullptr;
    engine::ParticleEmitter* emitter = nullptr;
    HitPuff* puff = nullptr;
    engine::MeshRenderer* flash = nullptr;
};

TEST_F(HitPuffTest, EachShowingBurstsAndIsGoneAfterThreeQuartersOfASecond) {
    MakeEffect();
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        effect->SetActive(true);
        // Moved in the same frame it is shown, as a hit places it: the puffs go with it.
        effect->SetPosition({10.0f, 20.0f, 0.0f});
        Tick();
        ASSERT_EQ(emitter->ParticleCount(), HitPuff::kPuffs);
        EXPECT_NEAR(emitter->Particles()[0].position.x, 10.0f, 5.0f);
        EXPECT_NEAR(emitter->Particles()[0].position.y, 20.0f, 5.0f);
        EXPECT_GT(flash->color.a, 0.0f);

        Tick(43);  // 44 frames: just short of 0.75 s
        EXPECT_TRUE(puff->Playing());
        EXPECT_EQ(emitter->ParticleCount(), HitPuff::kPuffs);
        EXPECT_EQ(flash->color.a, 0.0f);  // the flash is the first part only
        Tick();
        EXPECT_FALSE(puff->Playing());
        EXPECT_EQ(emitter->ParticleCount(), 0u);
        effect->SetActive(false);  // the game hides it at the same time
    }
}

TEST_F(HitPuffTest, RunsOnGameTimeAndHidesWhenHidden) {
    MakeEffect();
    engine::Time::SetScale(0.1f);
    effect->SetActive(true);
    Tick(100);  // a sixth of a second of game time
    EXPECT_TRUE(puff->Playing());
    EXPECT_EQ(emitter->ParticleCount(), HitPuff::kPuffs);
    effect->SetActive(false);
    EXPECT_FALSE(puff->Playing());
    EXPECT_EQ(emitter->ParticleCount(), 0u);
}

TEST_F(HitPuffTest, SteadyFramesAllocateNothing) {
    MakeEffect();
    effect->SetActive(true);
    Tick(2);
    std::uint64_t allocations = 0;
    {
        testing::AllocationCounter counter;
        Tick(60);  // the rest of the burst and the end of it
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_FALSE(puff->Playing());
}

}  // namespace
}  // namespace quiver::game
