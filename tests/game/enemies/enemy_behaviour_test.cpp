#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "game/enemies/enemy_scene.h"
#include "game/level/collisions.h"

namespace quiver::game {
namespace {

using engine::Vec3;

/// A measured collider box, as the level's collision geometry keeps it.
CollisionData Box(const engine::Vec2& centre, float halfWidth, float halfHeight) {
    CollisionData box;
    box.center = centre;
    box.xbound = halfWidth;
    box.ybound = halfHeight;
    box.toprightang =
        EnemyController::GetAngle(centre, centre + engine::Vec2(halfWidth, halfHeight));
    box.topleftang =
        EnemyController::GetAngle(centre, centre + engine::Vec2(-halfWidth, halfHeight));
    box.bottomleftang =
        EnemyController::GetAngle(centre, centre + engine::Vec2(-halfWidth, -halfHeight));
    box.bottomrightang =
        EnemyController::GetAngle(centre, centre + engine::Vec2(halfWidth, -halfHeight));
    return box;
}

/// Enemies stand still (no seek) unless a test says otherwise, so positions stay exact.
class EnemyBehaviourTest : public testing::EnemySceneTest {
  protected:
    EnemyBehaviourTest() { EnemyController::espeed = 0.0f; }

    /// Puts archer bullet `k` on top of `at`, flying nowhere, as if it had just arrived.
    void BulletOnto(std::size_t k, const Vec3& at) {
        controller->mbullets[k].position = at;
        controller->mbulletdata[k] = BulletData{Vec3(0.0f), 0.0f, true, 0.0f};
    }
};

TEST_F(EnemyBehaviourTest, WakesWithin150UnitsButNotAt160) {
    const struct {
        float distance;
        bool wakes;
    } cases[] = {{150.0f, true}, {160.0f, false}};
    for (const auto& c : cases) {
        AddSlot(Vec3(c.distance, 0, 0), 1);
    }
    EnemyController::espeed = 0.1f;
    Begin();
    Wake();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(controller->enemy[i].isactivated, cases[i].wakes) << cases[i].distance;
    }
    Tick();
    EXPECT_LT(controller->enemies[0]->Position().x, 150.0f);  // seeks from the tick after
    EXPECT_EQ(controller->enemies[1]->Position(), Vec3(160, 0, 0));
    EXPECT_EQ(controller->nearid, -1);  // the nearest search starts at 100 units

    // a waiting enemy is no target and bullets pass through it
    BulletOnto(3, Vec3(160, 0, 0));
    Tick();
    EXPECT_TRUE(controller->mbulletdata[3].isactive);
    EXPECT_EQ(controller->enemy[1].health, 1);
}

TEST_F(EnemyBehaviourTest, ActiveEnemyCloserThanFiveIsPushedToExactlyFive) {
    AddSlot(Vec3(100, 0, 0), 1);
    AddSlot(Vec3(104, 0, 0), 1);
    Begin();
    Wake();
    Tick();
    const Vec3 first = controller->enemies[0]->Position();
    const Vec3 second = controller->enemies[1]->Position();
    EXPECT_EQ(second, Vec3(104, 0, 0));
    EXPECT_FLOAT_EQ(first.x, 99.0f);
    EXPECT_FLOAT_EQ(glm::length(first - second), 5.0f);
}

TEST_F(EnemyBehaviourTest, EnemiesOfThreeHitPointsDieOnTheirThirdHit) {
    player->isdead = 2;  // a dead archer neither shoots nor is shot at; enemies still get hit
    const Vec3 at[] = {{120, 0, 0}, {120, 20, 0}, {120, 40, 0}};
    for (const Vec3& p : at) {
        AddSlot(p, 3);
    }
    Begin();
    Wake();
    int hits = 0;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t e = 0; e < 3; ++e) {
            BulletOnto(e, at[e]);
            Tick();
            ++hits;
            EXPECT_FALSE(controller->mbulletdata[e].isactive);
            EXPECT_EQ(controller->mbullets[e].position, Vec3(0, -5000, 0));
            EXPECT_EQ(controller->enemy[e].health, 2 - round);
            EXPECT_EQ(controller->enemy[e].isdead, round == 2) << "hit " << hits;
            EXPECT_EQ(controller->enemies[e]->ActiveSelf(), round != 2);
            // one effect per hit while one of the four is free (none hides within 9 ticks)
            EXPECT_EQ(ActiveKillEffects(), std::min(hits, 4)) << "hit " << hits;
        }
    }
    EXPECT_EQ(EnemyController::enemieskilled, 3);
    EXPECT_EQ(controller->killeff[0]->Position(), Vec3(120, 0, -5));
    EXPECT_NEAR(controller->et4, 0.75f - 6.0f / 60.0f, 1e-5);  // shown at hit 4, 6 ticks ago

    // a dead enemy is hit no more
    BulletOnto(5, at[0]);
    Tick();
    EXPECT_TRUE(controller->mbulletdata[5].isactive);

    Tick(45);
    EXPECT_EQ(ActiveKillEffects(), 0);
    EXPECT_EQ(controller->et1, 0.0f);
}

// Every bullet within the hit distance of an enemy hits it, whichever way it is off, in
// whatever order the pool holds the bullets and wherever the others are; none beyond it does.
TEST_F(EnemyBehaviourTest, BulletsHitWithinTheHitDistanceOnly) {
    player->isdead = 2;
    const Vec3 at[] = {{120, 0, 0}, {100, 20, 0}};
    for (const Vec3& p : at) {
        AddSlot(p, 50);
    }
    Begin();
    Wake();
    const struct {
        const char* name;
        Vec3 offset;
        bool hits;
    } cases[] = {
        {"ahead along x", {3.1f, 0, 0}, true},
        {"behind along x", {-3.1f, 0, 0}, true},
        {"along y", {0, -3.1f, 0}, true},
        {"along z", {0, 0, -3.1f}, true},
        {"diagonal", {2.2f, 2.2f, 0}, true},
        {"just out along x", {-3.2f, 0, 0}, false},
        {"just out diagonally", {2.3f, -2.3f, 0}, false},
    };
    const float endless = std::numeric_limits<float>::infinity();
    int expected[] = {50, 50};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t k = 0; k < EnemyController::kArcherBullets; ++k) {
            // Parked bullets all about, some off the number line, some in line with an enemy.
            const float x = k % 7 == 0 ? -endless : k % 11 == 0 ? endless : 100.0f + k;
            controller->mbullets[k].position = Vec3(x, 60.0f + k, 0.0f);
            controller->mbulletdata[k] = BulletData{};
        }
        // The later pool slot holds the bullet further left.
        BulletOnto(40, at[0] + c.offset);
        BulletOnto(30, at[1] + c.offset);
        Tick();
        for (std::size_t e = 0; e < 2; ++e) {
            expected[e] -= c.hits ? 1 : 0;
            EXPECT_EQ(controller->enemy[e].health, expected[e]) << "enemy " << e;
        }
    }
}

// Bullets on two enemies in one tick: each takes a hit point, the first enemy to step taking
// its three before the one further left along x takes its two.
TEST_F(EnemyBehaviourTest, EveryBulletOnAnEnemyHitsItInTheSameTick) {
    player->isdead = 2;
    const Vec3 at[] = {{120, 0, 0}, {100, 20, 0}};
    for (const Vec3& p : at) {
        AddSlot(p, 9);
    }
    Begin();
    Wake();
    const std::size_t onFirst[] = {60, 2, 7};
    const std::size_t onSecond[] = {90, 1};
    for (std::size_t k : onFirst) {
        BulletOnto(k, at[0] + Vec3(0.1f * static_cast<float>(k % 3), 0, 0));
    }
    for (std::size_t k : onSecond) {
        BulletOnto(k, at[1] - Vec3(0, 0.2f * static_cast<float>(k % 2), 0));
    }
    BulletOnto(30, at[1] + Vec3(0, 8, 0));  // flying by, out of reach
    Tick();
    EXPECT_EQ(controller->enemy[0].health, 6);
    EXPECT_EQ(controller->enemy[1].health, 7);
    EXPECT_EQ(FlyingArcherBullets(), 1);
    EXPECT_TRUE(controller->mbulletdata[30].isactive);
}

TEST_F(EnemyBehaviourTest, ContactKillsTheArcherAtThirtyButNotAtThirtyPointFive) {
    const struct {
        Vec3 at;  // squared distance 30 and 30.5, exact in floats
        bool dies;
    } cases[] = {{{5, 2, 1}, true}, {{5.5f, 0.5f, 0}, false}};
    for (const auto& c : cases) {
        BuildLevel();
        EnemyController::espeed = 0.0f;
        AddSlot(c.at, 1);
        Begin();
        Wake();
        Tick();
        EXPECT_FLOAT_EQ(controller->neardist, glm::dot(c.at, c.at));
        EXPECT_EQ(player->isdead, c.dies ? 1 : 0);
        EXPECT_EQ(controller->status, c.dies ? 1 : 0);
        EXPECT_EQ(manager->IsInvoking("Fail"), c.dies);
        if (c.dies) {
            Tick(119);
            EXPECT_FALSE(failPanel->ActiveSelf());
            Tick();  // the fail panel 2 s after the death
            EXPECT_TRUE(failPanel->ActiveSelf());
            EXPECT_FALSE(manager->IsInvoking("Fail"));  // one death, one ShowFail
        }
    }
}

TEST_F(EnemyBehaviourTest, WithoutATargetTheArcherFacesItsWayAndTheCountdownWaits) {
    AddSlot(Vec3(300, 0, 0), 1);
    Begin();
    player->fpos = Vec3(0, 3, 0);
    Tick(90);
    EXPECT_EQ(controller->nearid, -1);
    EXPECT_FLOAT_EQ(controller->bullettimeinterval, 1.0f);
    EXPECT_EQ(FlyingArcherBullets(), 0);
    EXPECT_FLOAT_EQ(player->aimtarget.y, 3.0f);  // AimVelocity: along the way it walks
}

TEST_F(EnemyBehaviourTest, EnemyInsideAWallBoxMovesThreeQuartersOfTheWayToItsEdge) {
    Collisions* walls = scene->CreateNode("Collisions")->AddComponent<Collisions>();
    controller->colliderss = walls;
    AddSlot(Vec3(102, 0, 4), 1);  // 2 right of the box centre, level with it
    Begin();
    Wake();

    Tick();  // nothing measured yet: no push
    EXPECT_EQ(controller->enemies[0]->Position(), Vec3(102, 0, 4));

    walls->levelcolliders.resize(1);
    walls->collisiondata.push_back(Box(engine::Vec2(100, 0), 10, 5));

    Tick();
    const Vec3 pushed = controller->enemies[0]->Position();
    EXPECT_FLOAT_EQ(pushed.x, 108.0f);
    EXPECT_FLOAT_EQ(pushed.y, 0.0f);
    EXPECT_FLOAT_EQ(pushed.z, 1.0f);
}

TEST_F(EnemyBehaviourTest, WallPushPicksTheEdgeFacingTheEnemy) {
    const struct {
        engine::Vec2 offset;
        engine::Vec2 afterOnePush;
    } cases[] = {
        {{2, 0}, {8, 0}},         // right sector: toward the right edge
        {{-2, 1}, {-8, 1}},       // left sector
        {{1, 3}, {1, 4.5f}},      // top sector: toward the top edge
        {{-1, -3}, {-1, -4.5f}},  // bottom sector
    };
    // one box per enemy, 40 apart, so neither boxes nor enemies meet
    Collisions* walls = scene->CreateNode("Collisions")->AddComponent<Collisions>();
    controller->colliderss = walls;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const engine::Vec2 centre(100.0f + 40.0f * static_cast<float>(i), 0.0f);
        AddSlot(Vec3(centre + cases[i].offset, 0.0f), 1);
        walls->levelcolliders.resize(i + 1);
        walls->collisiondata.push_back(Box(centre, 10, 5));
    }
    archer->SetPosition(Vec3(160, 80, 0));
    player->isdead = 2;
    Begin();
    Wake();
    Tick();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const engine::Vec2 centre = walls->collisiondata[i].center;
        const Vec3 at = controller->enemies[i]->Position();
        EXPECT_NEAR(at.x - centre.x, cases[i].afterOnePush.x, 1e-4) << i;
        EXPECT_NEAR(at.y - centre.y, cases[i].afterOnePush.y, 1e-4) << i;
    }
}

TEST(EnemyControllerGetAngle, QuarterTurnsFromTheCentre) {
    const struct {
        engine::Vec2 to;
        float degrees;
    } cases[] = {{{1, 0}, 0.0f}, {{0, 1}, 90.0f}, {{-1, 0}, 180.0f}, {{0, -1}, 270.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(EnemyController::GetAngle(engine::Vec2(0), c.to), c.degrees, 1e-4);
    }
}

}  // namespace
}  // namespace quiver::game
