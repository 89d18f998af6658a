#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "game/enemies/enemy_scene.h"
#include "game/level/collisions.h"
#include "support/allocation_counter.h"

namespace quiver::game {
namespace {

using engine::Vec3;

class EnemyAllocationTest : public testing::EnemySceneTest {
  protected:
    /// 200 enemies, 7 apart, all within waking range and at least 49 units from the archer.
    void PlaceFormation() {
        for (int row = 0; row < 14; ++row) {
            for (int column = 0; column < 15; ++column) {
                if (master->enems.size() == 200) {
                    return;
                }
                AddSlot(Vec3(-49.0f + 7.0f * column, 49.5f + 7.0f * row, 0.0f), 3);
            }
        }
    }
    /// Two walls the bullets look out for and the enemies are kept out of.
    void PlaceWalls() {
        controller->colliderss = scene->CreateNode("Collisions")->AddComponent<Collisions>();
        for (float x : {-80.0f, 80.0f}) {
            engine::Node* wall = scene->CreateNode("Wall");
            wall->SetPosition(Vec3(x, 90, 0));
            wall->AddComponent<engine::BoxCollider2D>()->size = engine::Vec2(10, 100);
        }
    }
};

TEST_F(EnemyAllocationTest, SteadyTicksWithTwoHundredActiveEnemiesAllocateNothing) {
    PlaceFormation();
    PlaceWalls();
    Begin();
    Wake();
    // Both pools flying, away from everything.
    for (std::size_t k = 0; k < EnemyController::kArcherBullets; ++k) {
        controller->mbulletdata[k] = BulletData{Vec3(0, -1, 0), 180.0f, true, 0.0f};
        controller->mbullets[k].position = Vec3(0.5f * k, -300, 0);
    }
    for (std::size_t k = 0; k < EnemyController::kEnemyBullets; ++k) {
        controller->ebulletdata[k] = BulletData{Vec3(0, -1, 0), 180.0f, true, 0.0f};
        controller->ebullets[k].position = Vec3(0.5f * k, -400, 0);
    }
    Tick(35);  // past the measurement of the walls, half a second in
    ASSERT_EQ(controller->colliderss->collisiondata.size(), 2u);
    {
        quiver::testing::AllocationCounter counter;
        Tick(40);
        EXPECT_EQ(counter.count(), 0u) << "pools full";
    }
    std::size_t active = 0;
    for (const Enemy& record : controller->enemy) {
        active += record.isactivated && !record.isdead ? 1 : 0;
    }
    EXPECT_EQ(active, 200u);

    // Then with room in both pools: shots leave, hit and show kill effects.
    for (std::size_t k = 0; k < EnemyController::kArcherBullets; ++k) {
        controller->mbulletdata[k].isactive = false;
    }
    for (std::size_t k = 0; k < EnemyController::kEnemyBullets; ++k) {
        controller->ebulletdata[k].isactive = false;
    }
    controller->bullettimeinterval = 0.0f;
    for (std::size_t k = 0; k < 20; ++k) {
        const Vec3 target = controller->enemies[k * 3]->Position();
        controller->mbulletdata[k] = BulletData{Vec3(0, 1, 0), 0.0f, true, 0.0f};
        controller->mbullets[k].position = target - Vec3(0, 1.25f * (k % 3), 0);
    }
    {
        quiver::testing::AllocationCounter counter;
        Tick(15);
        EXPECT_EQ(counter.count(), 0u) << "firing and hits";
    }
    EXPECT_GT(ActiveKillEffects(), 0);
    EXPECT_GT(FlyingArcherBullets(), 0);
    EXPECT_EQ(player->isdead, 0);
}

}  // namespace
}  // namespace quiver::game
