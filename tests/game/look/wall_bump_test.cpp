/*
 * Checks how WallBump moves the archer's body while a drag pushes into a wall. The constructor
 * builds an archer with a WallBump child and the body below that, then begins the scene; the test
 * ticks it and follows the body's position over time. The last part calls PushedOff directly with
 * other drags, which needs no tick.
 */
#include "game/look/wall_bump.h"

#include <gtest/gtest.h>

#include "engine/core/type_registry.h"
#include "engine/engine_types.h"
#include "game/game_types.h"
#include "game/level/player.h"
#include "game/look/archer_pose.h"
#include "support/engine_fixture.h"

namespace quiver::game {
namespace {

class WallBumpTest : public testing::EngineFixture {
  protected:
    WallBumpTest() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        RegisterGameTypes(engine::TypeRegistry::Global());
        engine::Scene& scene = NewScene();
        // The archer only holds state here: a finger dragging left against a wall at x -10.
        engine::Node* archerNode = scene.CreateNode("Player");
        archerNode->SetPosition({-8.0f, 40.0f, 0.0f});
        archer = archerNode->AddComponent<Player>();
        archer->SetEnabled(false);
        archer->onhold = true;
        archer->mdir = {-120.0f, 0.0f, 0.0f};
        // The archer at x -8 stands 2 units from this bound, and the drag of -120 points at it.
        archer->leftbound = -10.0f;
        archer->rightbound = archer->topbound = archer->bottbound = -1.0f;
        engine::Node* archerLook = scene.CreateNode("Archer", archerNode);
        archerLook->AddComponent<WallBump>();
        body = scene.CreateNode("Model", archerLook);
        body->AddComponent<ArcherPose>();
        BeginScene();
    }

    Player* archer = nullptr;
    engine::Node* body = nullptr;
};

TEST_F(WallBumpTest, PushingIntoAWallShovesTheBodyOffItInBeatsAndLeavesTheArcherInPlace) {
    Tick();
    EXPECT_GT(body->Position().x, -8.0f + 0.5f) << "shoved off the wall, to the right";
    EXPECT_FLOAT_EQ(body->Position().y, 40.0f);
    // These bring the count to 21 ticks, by which the body is back within 0.01 of its place. Four
    // more make 25, when the next shove must already show.
    for (int i = 0; i < 20; ++i) {
        Tick();
    }
    EXPECT_NEAR(body->Position().x, -8.0f, 0.01f) << "springs back between beats";
    for (int i = 0; i < 4; ++i) {
        Tick();
    }
    EXPECT_GT(body->Position().x, -8.0f + 0.3f) << "the next beat while the push goes on";
    EXPECT_FLOAT_EQ(archer->node().Child(0)->Position().x, -8.0f) << "the muzzles' node stays";

    // Dragging along the wall, or off it, shoves nothing.
    for (const engine::Vec3 drag : {engine::Vec3(0, 120, 0), engine::Vec3(120, 0, 0)}) {
        archer->mdir = drag;
        EXPECT_EQ(WallBump::PushedOff(*archer), engine::Vec2(0.0f));
    }
    // The drag points into the wall again, so only the lifted finger can explain a zero result.
    archer->mdir = {-120.0f, 0.0f, 0.0f};
    archer->onhold = false;
    EXPECT_EQ(WallBump::PushedOff(*archer), engine::Vec2(0.0f)) << "a lifted finger pushes nothing";
}

}  // namespace
}  // namespace quiver::game
