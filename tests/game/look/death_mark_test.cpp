/*
 * Plays two deaths in one small scene, one by an orb and one by touch, and follows what the player
 * is shown from the kill to the retry. The fixture wires the archer, camera, enemy records and
 * mark together by hand before the scene begins. The test then writes the game state directly,
 * ticks, and reads the mark's nodes, the label and the camera. Both deaths share the scene, so the
 * second one also shows that nothing of the first is left over.
 */
#include "game/look/death_mark.h"

#include <gtest/gtest.h>

#include "engine/core/type_registry.h"
#include "engine/engine_types.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/enemies/enemy_controller.h"
#include "game/game_types.h"
#include "game/level/player.h"
#include "support/engine_fixture.h"

namespace quiver::game {
namespace {

using engine::Vec3;

class DeathMarkTest : public testing::EngineFixture {
  protected:
    DeathMarkTest() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        RegisterGameTypes(engine::TypeRegistry::Global());
        engine::Scene& scene = NewScene();
        // Archer and controller only hold state here; their nodes never begin.
        engine::Node* archerNode = scene.CreateNode("Archer");
        archerNode->SetActive(false);
        archerNode->SetPosition({10.0f, 50.0f, 0.0f});
        archer = archerNode->AddComponent<Player>();
        camera = scene.CreateNode("Camera")->AddComponent<engine::Camera>();
        camera->node().SetPosition({10.0f, -20.0f, -110.0f});
        archer->cam = camera;
        // Offset from camera to archer, here (0, 70, 110). The closing-in check below scales this
        // same vector, so it has to match the two positions set above.
        archer->cameradiff = archerNode->Position() - camera->node().Position();
        engine::Node* controllerNode = scene.CreateNode("EnemyController");
        controllerNode->SetActive(false);
        enemies = controllerNode->AddComponent<EnemyController>();
        enemyNode = scene.CreateNode("Enemy");
        enemyNode->SetPosition({14.0f, 53.0f, 0.0f});
        enemies->enemy.push_back(Enemy{});
        enemies->enemy.back().en = enemyNode;
        enemies->nearid = 0;
        engine::Node* markNode = scene.CreateNode("DeathMark");
        mark = markNode->AddComponent<DeathMark>();
        mark->player = archer;
        mark->enemyController = enemies;
        mark->burst = scene.CreateNode("Burst", markNode);
        mark->marker = scene.CreateNode("Marker", markNode);
        mark->trail = scene.CreateNode("Trail", mark->marker.Get());
        label = scene.CreateNode("Cause")->AddComponent<engine::Text>();
        label->text = "CAUGHT BY AN ENEMY";
        mark->causeLabel = label;
        // The trail keeps its own active flag, as a child of the hidden marker. The test reads
        // that flag by itself, apart from the marker's.
        for (const auto& part : {mark->burst, mark->marker}) {
            part->SetActive(false);
        }
        BeginScene();
    }

    Player* archer = nullptr;
    engine::Camera* camera = nullptr;
    EnemyController* enemies = nullptr;
    engine::Node* enemyNode = nullptr;
    DeathMark* mark = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(DeathMarkTest, MarksAndNamesTheCauseShakesClosesInAndClearsOnRetry) {
    struct Case {
        const char* name;
        bool byOrb;
        Vec3 cause;
        const char* named;
    };
    const Vec3 orbAt(12.0f, 44.0f, -4.0f);
    // The orb comes first, so the touch has to bring back the label's first text and switch the
    // trail off again. The enemy is 5 units from the archer and the orb about 7.5, so the nearest
    // thing is not the answer in the orb's case.
    const Case cases[] = {{"an orb", true, orbAt, "SHOT BY AN ORB"},
                          {"a touch", false, {14, 53, 0}, "CAUGHT BY AN ENEMY"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemies->ebulletdata[3].isactive = c.byOrb;
        enemies->ebulletdata[3].dir = {0.0f, 1.0f, 0.0f};
        enemies->ebullets[3].position = orbAt;
        // One tick with the archer alive and the orb still in flight. After the kill the orb is no
        // longer active, so its part in the death can only be known from here.
        Tick();
        const Vec3 rest = camera->node().Position();
        // The kill: the orb that hit is freed in the same tick.
        enemies->ebulletdata[3].isactive = false;
        archer->isdead = 1;
        Tick();
        EXPECT_TRUE(mark->burst->ActiveSelf());
        ASSERT_TRUE(mark->marker->ActiveSelf());
        EXPECT_FLOAT_EQ(mark->marker->Position().x, c.cause.x);
        EXPECT_FLOAT_EQ(mark->marker->Position().y, c.cause.y);
        EXPECT_EQ(mark->trail->ActiveSelf(), c.byOrb);
        EXPECT_EQ(label->text, c.named);
        EXPECT_NE(camera->node().Position(), rest) << "the camera shakes";
        for (int i = 0; i < DeathMark::kShakeTicks + DeathMark::kZoomTicks; ++i) {
            Tick();
        }
        EXPECT_FALSE(mark->burst->ActiveSelf());
        // Closed in: nearer along the same view, centred between the archer and its killer.
        const Vec3 focus = (archer->node().Position() + c.cause) * 0.5f;
        // For the touch the focus is halfway between (10, 50, 0) and (14, 53, 0), at (12, 51.5,
        // 0). The camera sits back from it by the usual offset times kZoom, which keeps the
        // viewing direction.
        const Vec3 close = focus - archer->cameradiff * DeathMark::kZoom;
        EXPECT_NEAR(camera->node().Position().x, close.x, 1e-3f);
        EXPECT_NEAR(camera->node().Position().y, close.y, 1e-3f);
        EXPECT_NEAR(camera->node().Position().z, close.z, 1e-3f);
        // Puts the camera back by hand, so that the next case starts from the same view.
        camera->node().SetPosition(rest);
        EXPECT_TRUE(mark->marker->ActiveSelf()) << "the cause stays marked until the retry";
        archer->isdead = 0;
        Tick();
        EXPECT_FALSE(mark->marker->ActiveSelf());
    }
}

}  // namespace
}  // namespace quiver::game
