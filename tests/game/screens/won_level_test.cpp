#include <gtest/gtest.h>

#include "game/enemies/enemy_scene.h"

namespace quiver::game {
namespace {

using engine::Vec3;

/// Once the archer has reached the finish the level is won: nothing may turn it into a loss.
class WonLevelTest : public testing::EnemySceneTest {};

TEST_F(WonLevelTest, PastTheFinishNeitherTouchNorBulletKills) {
    struct Case {
        const char* name;
        bool contact;
    };
    for (const Case c : {Case{"an enemy's touch", true}, Case{"an enemy bullet", false}}) {
        BuildLevel();
        EnemyController::espeed = 0.0f;
        if (c.contact) {
            AddSlot(Vec3(5, 2, 1), 1);
        }
        Begin();
        Wake();
        player->finish = true;
        if (!c.contact) {
            controller->ebulletdata[4] = BulletData{Vec3(0, 1, 0), 0.0f, true, 0.0f};
            controller->ebullets[4].position = Vec3(5, 0, 0);
        }
        Tick(200);
        EXPECT_EQ(player->isdead, 0) << c.name;
        EXPECT_EQ(controller->status, 0) << c.name;
        EXPECT_FALSE(manager->IsInvoking("Fail")) << c.name;
        EXPECT_FALSE(failPanel->ActiveSelf()) << c.name;
    }
}

}  // namespace
}  // namespace quiver::game
