/*
 * Steps the archer's and the enemies' bullet pools tick by tick and checks when shots leave, how
 * they fly, and what retires them. A bullet is split over two arrays that share an index: its
 * state in the data array and its position in the particle array. Firing tests add enemies, begin
 * the scene and wake them before ticking; flight tests place bullets directly with Fly. The last
 * test covers a separate component that draws particles at an aim point.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/vectors.h"
#include "engine/physics/box_collider_2d.h"
#include "game/enemies/enemy_scene.h"
#include "game/enemies/test.h"

namespace quiver::game {
namespace {

using engine::Vec3;

class ProjectilesTest : public testing::EnemySceneTest {
  protected:
    ProjectilesTest() {
        EnemyController::espeed = 0.0f;
        // Muzzles at x = -1 and 1 let NewShots tell the side of a shot from its x alone.
        player->ls->SetLocalPosition(Vec3(-1, 0, 0));
        player->rs->SetLocalPosition(Vec3(1, 0, 0));
    }

    /// The slots that left this tick, as muzzle x (-1 for `ls`, 1 for `rs`).
    std::vector<float> NewShots(std::vector<bool>& seen) const {
        // `seen` needs one entry per slot and is not cleared here, so a slot counts once even if
        // it is freed and used again.
        std::vector<float> shots;
        for (std::size_t k = 0; k < controller->mbulletdata.size(); ++k) {
            if (controller->mbulletdata[k].isactive && !seen[k]) {
                seen[k] = true;
                shots.push_back(std::round(controller->mbullets[k].position.x));
            }
        }
        return shots;
    }

    // Puts a bullet in flight without the firing code. `data` and `particle` must come from the
    // same index of the same pool, and `dir` should have length 1, since the bullet covers
    // bulletspeed along it in a tick.
    void Fly(BulletData& data, engine::Particle& particle, const Vec3& from, const Vec3& dir) {
        data = BulletData{dir, 0.0f, true, 0.0f};
        particle.position = from;
    }
};

TEST_F(ProjectilesTest, FirstShotOneSecondAfterAnEnemyIsInRangeThenEveryTenthAlternating) {
    AddSlot(Vec3(0, 80, 0), 1);  // in firing range; its one hit point keeps it from firing
    Begin();
    Wake();  // woken this tick; a target from the next

    std::vector<bool> seen(EnemyController::kArcherBullets, false);
    std::vector<std::pair<int, float>> shots;  // (tick counted from the first targeted, muzzle)
    for (int tick = 1; tick <= 80; ++tick) {
        Tick();
        for (float muzzle : NewShots(seen)) {
            shots.emplace_back(tick, muzzle);
        }
    }
    ASSERT_GE(shots.size(), 4u);
    // The second value is 0 for `ls` and 1 for `rs`. At 60 ticks a second the first shot comes at
    // tick 60 and the next ones 6 ticks apart, so four fit into the 80 ticks.
    const std::pair<int, float> expected[] = {{60, 0}, {66, 1}, {72, 0}, {78, 1}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(shots[i].first, expected[i].first) << "shot " << i;
        // ls (x = -1), rs (x = 1), each moved one step of 1.25 toward the enemy (straight up)
        EXPECT_EQ(shots[i].second, expected[i].second == 0 ? -1.0f : 1.0f) << "shot " << i;
    }
}

TEST_F(ProjectilesTest, ArcherBulletRotationFollowsItsHeading) {
    // Rotation is measured clockwise from straight up: an enemy to the right gives 90, one to the
    // left -90.
    const struct {
        Vec3 enemy;
        float rotation;
    } cases[] = {
        {{0, 50, 0}, 0.0f}, {{50, 0, 0}, 90.0f}, {{-50, 0, 0}, -90.0f}, {{0, -50, 0}, 180.0f}};
    for (const auto& c : cases) {
        BuildLevel();
        EnemyController::espeed = 0.0f;
        AddSlot(c.enemy, 1);
        Begin();
        // With the timer already run out, the shot leaves in the first tick that has a target
        // instead of a second later.
        controller->bullettimeinterval = 0.0f;
        Wake();
        Tick();
        ASSERT_TRUE(controller->mbulletdata[0].isactive) << c.rotation;
        EXPECT_NEAR(controller->mbulletdata[0].angle, c.rotation, 1e-3);
        EXPECT_NEAR(ps->Particles()[0].rotation, c.rotation, 1e-3);
    }
}

TEST_F(ProjectilesTest, BulletsThatMeetNothingRetireAtTheEndOfTheirRange) {
    // The range is a distance, not a time: 160 ticks of 1.25 and 2000 of 0.1 both make 200 units
    // for the archer's pool, while 240 and 3000 ticks make 300 for the enemies'.
    const struct {
        bool archerPool;
        float speed;
        int ticks;
    } cases[] = {{true, 1.25f, 160}, {false, 1.25f, 240}, {true, 0.1f, 2000}, {false, 0.1f, 3000}};
    for (const auto& c : cases) {
        BuildLevel();
        Begin();
        EnemyController::bulletspeed = c.speed;
        BulletData& data = c.archerPool ? controller->mbulletdata[3] : controller->ebulletdata[3];
        engine::Particle& particle =
            c.archerPool ? controller->mbullets[3] : controller->ebullets[3];
        Fly(data, particle, Vec3(0, 1000, 0), Vec3(0, 1, 0));
        Tick(c.ticks - 1);
        EXPECT_TRUE(data.isactive) << c.ticks;
        Tick();
        EXPECT_FALSE(data.isactive) << c.ticks;
        EXPECT_EQ(particle.position, Vec3(0, -5000, 0));
    }
}

TEST_F(ProjectilesTest, BulletRetiresInTheFirstTickEndingWithAWallWithinOneAndAHalfAhead) {
    engine::Node* wall = scene->CreateNode("Wall");
    // A distance of 1.5 from the lower face is reached at y = 1007, which lies between the fifth
    // step, 1006.25, and the sixth, 1007.5.
    wall->SetPosition(Vec3(0, 1009.5f, 0));
    wall->AddComponent<engine::BoxCollider2D>()->size = engine::Vec2(100, 2);  // face at 1008.5
    Begin();
    Fly(controller->mbulletdata[0], controller->mbullets[0], Vec3(0, 1000, 0), Vec3(0, 1, 0));
    Tick(5);  // at 1006.25: the face is 2.25 ahead
    EXPECT_TRUE(controller->mbulletdata[0].isactive);
    Tick();  // at 1007.5: 1 ahead
    EXPECT_FALSE(controller->mbulletdata[0].isactive);
}

TEST_F(ProjectilesTest, TwoEnemyBulletsReachingTheArcherInOneTickKillOnce) {
    Begin();
    // Both bullets start 5 units from the archer, close enough to hit. The lower slot is handled
    // first and is used up by the kill.
    Fly(controller->ebulletdata[4], controller->ebullets[4], Vec3(5, 0, 0), Vec3(0, 1, 0));
    Fly(controller->ebulletdata[9], controller->ebullets[9], Vec3(-5, 0, 0), Vec3(0, 1, 0));
    Tick();
    EXPECT_EQ(player->isdead, 1);
    EXPECT_EQ(controller->status, 1);
    EXPECT_FALSE(controller->ebulletdata[4].isactive);
    EXPECT_TRUE(controller->ebulletdata[9].isactive);  // the archer was already dead
    EXPECT_TRUE(manager->IsInvoking("Fail"));
    Tick(120);
    EXPECT_TRUE(failPanel->ActiveSelf());
    EXPECT_FALSE(manager->IsInvoking("Fail"));
}

TEST_F(ProjectilesTest, FullArcherPoolHoldsTheShotUntilASlotFrees) {
    AddSlot(Vec3(0, 80, 0), 1);
    Begin();
    for (std::size_t k = 0; k < EnemyController::kArcherBullets; ++k) {
        // These bullets cover 87.5 of their 200 units in the 70 ticks below, so no slot frees by
        // itself.
        Fly(controller->mbulletdata[k], controller->mbullets[k], Vec3(0, -1000, 0), Vec3(0, -1, 0));
    }
    Wake();
    Tick(70);
    EXPECT_LE(controller->bullettimeinterval, 0.0f);
    EXPECT_EQ(FlyingArcherBullets(), 100);

    controller->mbulletdata[42].isactive = false;
    Tick();
    EXPECT_TRUE(controller->mbulletdata[42].isactive);
    EXPECT_FLOAT_EQ(controller->bullettimeinterval, 0.1f);
}

TEST_F(ProjectilesTest, EnemyShotsLeaveTheMuzzleTowardAPointInFrontOfTheArcher) {
    engine::Node* enemyNode = AddSlot(Vec3(0, 60, 0), 2);
    Begin();
    Wake();
    Tick();  // the shared timer falls 50/60 in this tick and runs out in the next
    EXPECT_FALSE(controller->ebulletdata[0].isactive);
    Tick();
    // The pool size stands for "no shot found". The slot has to be searched for because the timer
    // runs out partway through the pool.
    std::size_t fired = EnemyController::kEnemyBullets;
    for (std::size_t k = 0; k < EnemyController::kEnemyBullets; ++k) {
        if (controller->ebulletdata[k].isactive) {
            fired = k;
        }
    }
    ASSERT_LT(fired, EnemyController::kEnemyBullets);
    const BulletData& shot = controller->ebulletdata[fired];
    const Vec3 muzzle = enemyNode->Child(0)->Position();
    EXPECT_EQ(shot.dir, engine::UnitVector(Vec3(0, 0, -10) - muzzle));
    EXPECT_LT(shot.dir.z, 0.0f);
    EXPECT_FLOAT_EQ(controller->ebulletimer, 20.0f);
}

// The shared timer wears down once for each free slot an enemy passes, so it runs out partway
// through the pool; a slot taken by one enemy's shot is not free for the next enemy, and an
// enemy that finds no free slot leaves the timer alone.
TEST_F(ProjectilesTest, EnemyShotsPassOnlyTheSlotsFreeAtThatMoment) {
    AddSlot(Vec3(-20, 60, 0), 2);
    AddSlot(Vec3(20, 60, 0), 2);
    Begin();
    Wake();
    const std::size_t freeSlots[] = {7, 30};
    for (std::size_t k = 0; k < EnemyController::kEnemyBullets; ++k) {
        if (std::find(std::begin(freeSlots), std::end(freeSlots), k) == std::end(freeSlots)) {
            Fly(controller->ebulletdata[k], controller->ebullets[k], Vec3(0, -1000, 0),
                Vec3(0, -1, 0));
        }
    }
    const float dt = engine::Time::kFrameTime;
    // Slot 7 leaves 0.5 dt and slot 30 brings it to -0.5 dt, so the shot takes slot 30 and the
    // timer restarts at 20. The second enemy then finds only slot 7 free and takes off one dt.
    controller->ebulletimer = 1.5f * dt;  // runs out at the second free slot the first enemy passes
    Tick();
    EXPECT_FALSE(controller->ebulletdata[7].isactive);
    EXPECT_TRUE(controller->ebulletdata[30].isactive);
    EXPECT_FLOAT_EQ(controller->ebulletimer, 20.0f - dt);  // the second enemy passed slot 7 alone

    controller->ebulletimer = 0.5f * dt;
    Tick();
    EXPECT_TRUE(controller->ebulletdata[7].isactive);
    EXPECT_EQ(controller->ebulletimer, 20.0f);  // the pool was full for the second enemy
}

TEST_F(ProjectilesTest, AnEnemyOnItsLastHitPointDoesNotFire) {
    // The muzzle test has an enemy at this same place and sees its shot in the second tick; only
    // the hit points differ, 1 here instead of 2.
    AddSlot(Vec3(0, 60, 0), 1);
    Begin();
    Wake();
    Tick(200);
    for (const BulletData& data : controller->ebulletdata) {
        EXPECT_FALSE(data.isactive);
    }
}

class TestComponentTest : public testing::EnemySceneTest {};

TEST_F(TestComponentTest, DrawsItsParticlesAtTheAimTurnedLikeABulletAndLogsTheAngle) {
    engine::Node* aim = scene->CreateNode("Aim");
    aim->SetPosition(Vec3(3, 3, 0));
    engine::Node* probe = scene->CreateNode("Probe");
    auto* emitter = probe->AddComponent<engine::ParticleEmitter>();
    // The full name is needed: inside a test body, plain `Test` finds the GoogleTest base class
    // that the fixture inherits from.
    probe->AddComponent<quiver::game::Test>()->aim = aim;
    engine::CaptureLogSink log;
    Begin();
    std::vector<std::string> angles;
    for (const std::string& line : log.lines) {
        if (line.starts_with("Angle:")) {
            angles.push_back(line);
        }
    }
    // One line per particle. The aim's equal x and y of 3 make the angle 45, and no tick has run,
    // so Begin alone produces both the lines and the particles.
    EXPECT_EQ(angles, std::vector<std::string>(5, "Angle:45"));
    ASSERT_EQ(emitter->ParticleCount(), 5u);
    for (const engine::Particle& particle : emitter->Particles()) {
        EXPECT_EQ(particle.position, Vec3(3, 3, 0));
        EXPECT_FLOAT_EQ(particle.rotation, 45.0f);
    }
}

}  // namespace
}  // namespace quiver::game
