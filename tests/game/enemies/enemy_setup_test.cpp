/*
 * Checks how layout slots become enemies on the first frame, and what a reset restores. Tests add
 * slots to the fixture's master, call Begin to lay out the roster with play held, then compare the
 * controller's nodes and records, which share one index. Slots must be in place before Begin,
 * since that is when they are expanded. The later cases cover slots that are refused, the parked
 * bullet pools, and how hit points are read back from a node's name.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/data/scene_limits.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_scene.h"

namespace quiver::game {
namespace {

using engine::Vec3;

class EnemySetupTest : public testing::EnemySceneTest {};

// Compares each axis within float tolerance and names the node's path on failure, so a wrong
// member of a grid can be told apart.
void ExpectAt(const engine::Node& node, const Vec3& expected) {
    EXPECT_FLOAT_EQ(node.Position().x, expected.x) << node.Path();
    EXPECT_FLOAT_EQ(node.Position().y, expected.y) << node.Path();
    EXPECT_FLOAT_EQ(node.Position().z, expected.z) << node.Path();
}

// Counts are drawn from two up to but not including the slot's number, so 3 can only give 2. With
// a spacing of 10 around (50, 100), the members stand at 50 ± 5 and 100 ± 5, and the template's
// depth of 7 is dropped.
TEST_F(EnemySetupTest, ThreeByThreeSlotIsTwoByTwoGridCentredOnTheTemplateAtDepthZero) {
    engine::Node* templ = AddSlot(Vec3(50, 100, 7), 3, 3, 3, 10.0f);
    Begin();

    ASSERT_EQ(controller->enemies.size(), 4u);
    ASSERT_EQ(controller->enemy.size(), 4u);
    // The template itself becomes the first member, so a 2 x 2 grid adds three copies, not four.
    EXPECT_EQ(controller->enemies[0].Get(), templ);
    const Vec3 cells[] = {{45, 95, 0}, {55, 95, 0}, {45, 105, 0}, {55, 105, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        const Enemy& record = controller->enemy[i];
        ExpectAt(*controller->enemies[i], cells[i]);
        EXPECT_EQ(record.en.Get(), controller->enemies[i].Get());
        EXPECT_EQ(record.player.Get(), archer);
        EXPECT_EQ(record.initpos, cells[i]);
        EXPECT_EQ(record.health, 3);
        EXPECT_FLOAT_EQ(record.speed, 0.1f);
        EXPECT_FALSE(record.isactivated);
        // The node's name carries the slot's hit points as text, the form that
        // Enemy::HealthFromName parses.
        EXPECT_EQ(controller->enemies[i]->name(), "3");
        // every member keeps a muzzle for its shots
        EXPECT_EQ(controller->enemies[i]->ChildCount(), 1u);
    }
    // copies stand at the top of the scene, not inside the layout
    EXPECT_EQ(controller->enemies[1]->parent(), nullptr);
}

// Zero rows means no grid even though columns is 3, so the template stays where it was put, depth
// included. It takes index 0, and the second slot's four members must follow at 1 to 4, measured
// from their own template.
TEST_F(EnemySetupTest, RowsZeroKeepsTheTemplateAndTheNextGridUsesItsOwnMembers) {
    engine::Node* lone = AddSlot(Vec3(-20, 30, 7), 2, 0, 3, 10.0f);
    AddSlot(Vec3(50, 100, 7), 2, 3, 3, 10.0f);
    Begin();

    ASSERT_EQ(controller->enemies.size(), 5u);
    EXPECT_EQ(controller->enemies[0].Get(), lone);
    ExpectAt(*lone, Vec3(-20, 30, 7));
    ExpectAt(*controller->enemies[1], Vec3(45, 95, 0));
    ExpectAt(*controller->enemies[4], Vec3(55, 105, 0));
}

TEST_F(EnemySetupTest, HitPointsComeFromTheSlotAndZeroMeansOne) {
    const struct {
        int health;
        int hitPoints;
    } cases[] = {{0, 1}, {1, 1}, {5, 5}, {255, 255}};
    for (const auto& c : cases) {
        AddSlot(Vec3(0, 500, 0), c.health);
    }
    Begin();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(controller->enemy[i].health, cases[i].hitPoints)
            << "slot health " << cases[i].health;
    }
}

TEST_F(EnemySetupTest, RowCountsAreDrawnBelowTheirBoundsFromTwo) {
    // rows 4 gives 2 or 3 rows; 1 and 2 both give 2 (the draw's lower bound wins); below 1
    // there is no grid, only the template
    const struct {
        int rows;
        std::size_t minMembers, maxMembers;
    } cases[] = {{-1, 1, 1}, {0, 1, 1}, {1, 4, 4}, {2, 4, 4}, {3, 4, 4}, {4, 4, 6}};
    for (const auto& c : cases) {
        AddSlot(Vec3(0, 0, 0), 1, c.rows, 3, 10.0f);
    }
    Begin();
    // The minimums add up to 1 + 1 + 4 + 4 + 4 + 4 = 18. Only the slot with 4 rows can vary, by
    // one extra row of two, hence the upper bound of 20.
    std::size_t total = 0;
    for (const auto& c : cases) {
        total += c.minMembers;
    }
    EXPECT_GE(controller->enemies.size(), total);
    EXPECT_LE(controller->enemies.size(), total + 2);
}

// Counts the node itself together with its whole subtree, so a leaf gives 1.
std::size_t NodesUnder(const engine::Node& node) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        count += NodesUnder(*node.Child(i));
    }
    return count;
}

TEST_F(EnemySetupTest, FormationsOfAHeavyTemplateStopAtTheNodeLimit) {
    // Even the smallest grid of this template, three copies, would pass the limit, and a full
    // one would copy millions of nodes; the heavy slot keeps its template alone and the slot
    // after it is laid out as ever.
    engine::Node* heavy = AddSlot(Vec3(0, 300, 0), 1, 100, 100, 2.0f);
    // With its muzzle and itself the template holds a third of the limit plus two nodes, so three
    // copies overshoot even after the division rounds down.
    for (std::size_t i = 0; i < engine::SceneLimits::kMaxFormationNodes / 3; ++i) {
        scene->CreateNode("Part", heavy);
    }
    AddSlot(Vec3(0, 600, 0), 1, 3, 3, 10.0f);
    // Taken before the layout runs, so the difference below is only what the formations added.
    const std::size_t before = NodesUnder(scene->root());
    Begin();
    EXPECT_LE(NodesUnder(scene->root()) - before, engine::SceneLimits::kMaxFormationNodes);
    EXPECT_EQ(controller->enemies.size(), 1u + 4u);
}

TEST_F(EnemySetupTest, OnlyTheActiveLayoutsMasterIsUsed) {
    // Both layouts list one slot, so a roster of exactly one shows that the inactive master was
    // passed over rather than merged in.
    AddSlot(Vec3(0, 200, 0), 1);
    engine::Node* other = scene->CreateNode("OtherLayout");
    other->SetActive(false);
    other->AddComponent<EnSlotMaster>()->enems.push_back(
        EnSlot{scene->CreateNode("Enemy", other), 0, 0, 0.0f, 1});
    Begin();
    ASSERT_EQ(controller->enemies.size(), 1u);
    EXPECT_EQ(controller->enemies[0]->parent(), layout);
}

TEST_F(EnemySetupTest, NoActiveMasterMeansNoEnemies) {
    AddSlot(Vec3(0, 200, 0), 1);
    layout->SetActive(false);
    Begin();
    Tick(5);
    EXPECT_TRUE(controller->enemies.empty());
    EXPECT_TRUE(controller->enemy.empty());
}

TEST_F(EnemySetupTest, ATemplateHoldingTheControllerAddsNoEnemiesAndIsNamedInTheLog) {
    // A slot pointed at the wrong node: copies of a controller would each lay out their own.
    engine::Node* holder = scene->CreateNode("Holder");
    // Moving the controller under the holder gives two bad templates: the controller's own node,
    // and an ancestor that contains it.
    controller->node().SetParent(holder);
    const struct {
        engine::Node* templ;
        const char* path;
    } cases[] = {{&controller->node(), "/Holder/EnemyController"}, {holder, "/Holder"}};
    for (const auto& c : cases) {
        master->enems.push_back(EnSlot{c.templ, 3, 3, 10.0f, 1});
    }
    AddSlot(Vec3(0, 200, 0), 1);
    // The sink has to exist before Begin, because the messages are written while the slots are
    // laid out.
    engine::CaptureLogSink log;
    Begin();
    Tick(3);
    ASSERT_EQ(controller->enemies.size(), 1u);
    EXPECT_EQ(controller->enemies[0]->parent(), layout);
    std::vector<EnemyController*> controllers;
    scene->FindComponents(controllers);
    EXPECT_EQ(controllers.size(), 1u);  // nothing was copied
    for (const auto& c : cases) {
        EXPECT_NE(std::find(log.lines.begin(), log.lines.end(),
                            std::string("EnemyController: the enemy template ") + c.path +
                                " holds an enemy controller; its slot adds no enemies"),
                  log.lines.end())
            << c.path;
    }
}

TEST_F(EnemySetupTest, FirstFrameParksBothPoolsAndPublishesTheController) {
    // The kill count is static and outlives a scene, so a leftover value is planted here to show
    // that the first frame clears it.
    EnemyController::enemieskilled = 9;
    Begin();
    EXPECT_EQ(EnemyController::instance.Get(), controller);
    EXPECT_EQ(EnemyController::enemieskilled, 0);
    EXPECT_EQ(ps->ParticleCount(), 100u);
    EXPECT_EQ(ens->ParticleCount(), 50u);
    for (const auto& particle : controller->mbullets) {
        EXPECT_EQ(particle.position, Vec3(0, -5000, 0));
    }
    for (const auto& particle : controller->ebullets) {
        EXPECT_EQ(particle.position, Vec3(0, -5000, 0));
    }
}

TEST_F(EnemySetupTest, SetSpeedLeavesEverySpeedAtMaxspeed) {
    AddSlot(Vec3(0, 200, 0), 1, 3, 3, 10.0f);
    Begin();
    controller->SetSpeed(42.0f);
    for (const Enemy& record : controller->enemy) {
        EXPECT_FLOAT_EQ(record.speed, 0.1f);
    }
}

TEST_F(EnemySetupTest, ResetBringsEnemiesBackWhileBulletsKeepFlying) {
    AddSlot(Vec3(0, 100, 0), 2, 3, 3, 10.0f);
    Begin();
    Wake();
    // Lets the enemies leave their starting places, otherwise the position check after the reset
    // would prove nothing.
    Tick(30);  // they seek the archer from here on
    // One enemy is dead and another is a hit short of full health, so the reset has to undo both
    // kinds of damage.
    controller->enemy[0].Disable();
    controller->enemy[1].health = 1;
    EnemyController::enemieskilled = 1;
    controller->status = 1;
    BulletData& flying = controller->mbulletdata[7];
    flying = BulletData{Vec3(1, 0, 0), 90.0f, true, 12.0f};
    controller->mbullets[7].position = Vec3(500, 500, 0);
    // Kept to show that a reset does not restart the wait between shots.
    const float countdown = controller->bullettimeinterval;

    controller->Reset();

    EXPECT_EQ(EnemyController::enemieskilled, 0);
    EXPECT_EQ(controller->status, 0);
    for (const Enemy& record : controller->enemy) {
        EXPECT_EQ(record.en->Position(), record.initpos);
        EXPECT_TRUE(record.en->ActiveSelf());
        EXPECT_FALSE(record.isactivated);
        EXPECT_FALSE(record.isdead);
        EXPECT_EQ(record.health, 2);
    }
    EXPECT_TRUE(controller->mbulletdata[7].isactive);
    EXPECT_FLOAT_EQ(controller->mbulletdata[7].distravel, 12.0f);
    EXPECT_FLOAT_EQ(controller->bullettimeinterval, countdown);
    Tick();
    // The bullet is still stepped after the reset: one tick carries it 1.25 along its direction,
    // from 500 to 501.25.
    EXPECT_FLOAT_EQ(controller->mbullets[7].position.x, 501.25f);
}

// A name counts only if all of it is a number from 0 to 255. "0" quietly becomes one hit point,
// while "256", "3a" and the empty name also give one but log a line.
TEST(EnemyHealthFromName, HandEditedNamesGetOneHitPointAndOneLogLine) {
    const struct {
        const char* name;
        int hitPoints;
        bool logged;
    } cases[] = {{"0", 1, false},     {"7", 7, false}, {"255", 255, false}, {"256", 1, true},
                 {"Goblin", 1, true}, {"3a", 1, true}, {"", 1, true},       {"-2", 1, true}};
    for (const auto& c : cases) {
        // A new sink for each case keeps the line count from carrying over.
        engine::CaptureLogSink log;
        EXPECT_EQ(Enemy::HealthFromName(c.name), c.hitPoints) << c.name;
        EXPECT_EQ(log.lines.size(), c.logged ? 1u : 0u) << c.name;
    }
}

}  // namespace
}  // namespace quiver::game
