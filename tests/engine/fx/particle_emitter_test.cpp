/*
 * Exercises a particle emitter as a capped pool that game code fills, copies out, edits and writes
 * back. The fixture places one emitter of capacity 100 in an empty scene, and tests pass particles
 * between it and their own arrays with GetParticles and SetParticles, which return how many were
 * copied. One test adds many large emitters to check the limit they share, and the last checks the
 * JSON form of a particle without an engine.
 */
#include "engine/fx/particle_emitter.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/field_codec.h"
#include "engine/core/type_registry.h"
#include "engine/data/scene_limits.h"
#include "engine/engine_types.h"
#include "support/allocation_counter.h"

namespace quiver::engine {
namespace {

class ParticleEmitterTest : public ::testing::Test {
  protected:
    ParticleEmitterTest()
        : engine_([](const std::string&) { return std::make_unique<Scene>("T"); }) {
        engine_.LoadNow("T");
        Node* node = engine_.scene()->CreateNode("emitter");
        // Different on each axis, so a particle born at the origin or with swapped axes would be
        // noticed.
        node->SetPosition({1, 2, 3});
        emitter_ = node->AddComponent<ParticleEmitter>();
        emitter_->maxParticles = 100;
        emitter_->startSize = 0.5f;
        emitter_->startColor = {1, 0, 0, 1};
    }

    Engine engine_;
    ParticleEmitter* emitter_;
};

// Counts of zero or below add nothing, so 60 remain; the next 60 are cut to the 40 that still fit
// under maxParticles.
TEST_F(ParticleEmitterTest, EmitsAtTheEmitterWithTheStartLookUpToCapacity) {
    emitter_->Emit(60);
    emitter_->Emit(0);
    emitter_->Emit(-3);
    ASSERT_EQ(emitter_->ParticleCount(), 60u);
    const Particle& first = emitter_->Particles()[0];
    EXPECT_EQ(first.position, Vec3(1, 2, 3));
    EXPECT_EQ(first.size, 0.5f);
    EXPECT_EQ(first.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(first.rotation, 0.0f);

    emitter_->Emit(60);
    EXPECT_EQ(emitter_->ParticleCount(), 100u);
    emitter_->Clear();
    EXPECT_EQ(emitter_->ParticleCount(), 0u);
}

TEST_F(ParticleEmitterTest, WrittenParticlesReadBackUnchangedAcrossTicks) {
    emitter_->Emit(100);
    std::array<Particle, 100> pool;
    ASSERT_EQ(emitter_->GetParticles(pool), 100u);
    // Each particle gets its own y, from -5000 to -4901, so a change of order would show as well
    // as a change of value.
    for (std::size_t k = 0; k < pool.size(); ++k) {
        pool[k].position = {0, -5000.0f + static_cast<float>(k), 0};
        pool[k].rotation = 90.0f;
    }
    ASSERT_EQ(emitter_->SetParticles(pool), 100u);
    // Five ticks pass with no write, and the exact comparison below fails if the emitter moves,
    // turns or drops a particle on its own.
    for (int i = 0; i < 5; ++i) {
        engine_.Tick();
    }
    std::array<Particle, 100> readBack;
    ASSERT_EQ(emitter_->GetParticles(readBack), 100u);
    EXPECT_EQ(readBack, pool);
}

TEST_F(ParticleEmitterTest, CountsFollowTheShorterSide) {
    emitter_->Emit(1);
    // Writing more than was emitted grows the set, up to the capacity.
    std::array<Particle, 5> five;
    EXPECT_EQ(emitter_->SetParticles(five), 5u);
    EXPECT_EQ(emitter_->ParticleCount(), 5u);
    std::array<Particle, 3> three;
    EXPECT_EQ(emitter_->GetParticles(three), 3u);

    // 150 are offered to a pool of 100, so 100 are taken; empty input takes none.
    std::vector<Particle> tooMany(150);
    EXPECT_EQ(emitter_->SetParticles(tooMany), 100u);
    EXPECT_EQ(emitter_->SetParticles({}), 0u);
}

TEST_F(ParticleEmitterTest, ReadingAndWritingAllocateNothing) {
    emitter_->Emit(100);
    std::array<Particle, 100> pool;
    std::uint64_t allocations = 0;
    {
        testing::AllocationCounter counter;
        for (int frame = 0; frame < 10; ++frame) {
            emitter_->GetParticles(pool);
            pool[frame].position.x += 1.0f;
            emitter_->SetParticles(pool);
        }
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0u);
}

TEST_F(ParticleEmitterTest, AllEmittersTogetherKeepNoMoreThanTheGamesParticleRoom) {
    // Many emitters of the largest size, as a hostile scene or a copied prefab makes them:
    // together they get the room of the whole game and no more, and the room comes back.
    RegisterEngineTypes(TypeRegistry::Global());  // so that the emitter can be copied
    constexpr int kEach = SceneLimits::kMaxParticles;
    // The division rounds down by less than one emitter, so the requests exceed the shared limit
    // by more than 19 times kEach.
    constexpr std::size_t kEmitters = SceneLimits::kMaxParticlesInAll / kEach + 20;
    Scene& scene = *engine_.scene();
    std::vector<ParticleEmitter*> emitters;
    for (std::size_t i = 0; i < kEmitters; ++i) {
        auto* emitter = scene.CreateNode("big")->AddComponent<ParticleEmitter>();
        emitter->maxParticles = kEach;
        emitter->Emit(kEach);
        emitters.push_back(emitter);
    }
    // The copy is a separate emitter and must draw on the same shared room, not bring its own.
    const Node* copy = scene.Instantiate(emitters.front()->node(), nullptr);
    emitters.push_back(copy->GetComponent<ParticleEmitter>());
    emitters.back()->Emit(kEach);
    std::size_t held = emitter_->ParticleCount();
    for (const ParticleEmitter* emitter : emitters) {
        held += emitter->ParticleCount();
    }
    EXPECT_LE(held, SceneLimits::kMaxParticlesInAll);
    EXPECT_GE(held, SceneLimits::kMaxParticlesInAll - kEach);

    // Loading again replaces the scene, so the pointers gathered above, emitter_ among them, must
    // not be used from here on. A full burst fits only if the old emitters gave their room back.
    engine_.LoadNow("T");
    auto* fresh = engine_.scene()->CreateNode("fresh")->AddComponent<ParticleEmitter>();
    fresh->maxParticles = kEach;
    fresh->Emit(kEach);
    EXPECT_EQ(fresh->ParticleCount(), static_cast<std::size_t>(kEach));
}

}  // namespace
}  // namespace quiver::engine

namespace quiver::engine {
namespace {

// Games keep particle pools as component fields; the trace writes them like any record.
TEST(ParticleRecord, WritesAsAFieldRecord) {
    Particle bullet;
    bullet.position = {0, -5000, 0};
    bullet.rotation = 90;
    const Json written = FieldCodec<std::vector<Particle>>::Write({bullet});
    EXPECT_EQ(written[0]["position"], Json::array({0.0, -5000.0, 0.0}));
    EXPECT_EQ(written[0]["rotation"], 90.0);
    // Size was not set above, so this is the default.
    EXPECT_EQ(written[0]["size"], 1.0);
}
}  // namespace
}  // namespace quiver::engine
