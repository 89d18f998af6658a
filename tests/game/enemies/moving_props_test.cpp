/*
 * Runs props that turn by themselves for a counted number of frames and compares the local
 * rotation they reach with a worked-out angle. The component's public fields are set before
 * BeginScene, so it starts with the values under test. Swings are timed in seconds, spins by the
 * frame. The last test loads a scene from text and reads the fields back without running it.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/math/rotation.h"
#include "game/enemies/bow_rotator.h"
#include "game/enemies/rotate_object.h"
#include "support/game_fixture.h"

namespace quiver::game {
namespace {

using engine::Vec3;

class MovingPropsTest : public quiver::testing::GameFixture {
  protected:
    /// The angle between two rotations, in degrees.
    static float Turned(const engine::Quat& from, const engine::Quat& to) {
        // Multiplying by the inverse of `from` cancels it and leaves the turn that leads to `to`.
        // Only its size comes back, so turns of 10 and -10 degrees about one axis look alike.
        return glm::degrees(glm::angle(glm::inverse(from) * to));
    }
};

TEST_F(MovingPropsTest, PendulumSwingsBetweenBothEndsOfItsStartAngle) {
    engine::Scene& scene = NewScene();
    engine::Node* prop = scene.CreateNode("Swing");
    prop->SetLocalEuler(Vec3(0, 0, 30));
    auto* swing = prop->AddComponent<RotateObject>();
    swing->r_type = Typee::Pendulum;
    swing->axis = RotationAxis::Z;
    swing->pendulum_dist = 20.0f;
    swing->pendumum_time = 2.0f;
    BeginScene();

    // Tick counts run from the start of the scene, so the loop ticks only the difference: 1, 119,
    // 120, then 60. The swing reaches 20 to either side of 30: from 10 to 50 by tick 120, back to
    // 10 by 240, and halfway again at 300.
    const struct {
        int ticks;
        float z;
    } checkpoints[] = {{1, 10.0f}, {120, 50.0f}, {240, 10.0f}, {300, 30.0f}};
    int ran = 0;
    for (const auto& c : checkpoints) {
        Tick(c.ticks - ran);
        ran = c.ticks;
        // the first frame sets the swing's start; 2 s of game time reach the other end
        const float expected = c.ticks == 1 ? 10.0f : c.z;
        EXPECT_NEAR(prop->LocalEuler().z, expected, 0.05f) << c.ticks << " ticks";
        EXPECT_NEAR(prop->LocalEuler().x, 0.0f, 1e-3f);
    }
}

TEST_F(MovingPropsTest, PendulumBelowZeroDoesNotSwingTheLongWayRound) {
    engine::Scene& scene = NewScene();
    engine::Node* prop = scene.CreateNode("Swing");
    auto* swing = prop->AddComponent<RotateObject>();
    swing->r_type = Typee::Pendulum;
    // The ends are -10 and 10. An Euler angle of -10 can also be written as 350, and going from
    // 350 down to 10 would pass 180 halfway instead of 0.
    swing->pendulum_dist = 10.0f;
    BeginScene();
    Tick(30);  // half a swing: back through the start angle
    EXPECT_NEAR(Turned(engine::Quat(1, 0, 0, 0), prop->LocalRotation()), 0.0f, 0.1f);
}

TEST_F(MovingPropsTest, SpinTurnsPerFrameWhateverTheTimeScale) {
    const struct {
        float speed;
        RotationAxis axis;
        float timeScale;
        float degrees;  // after 60 frames
    } cases[] = {{0.0f, RotationAxis::Y, 1.0f, 0.0f},
                 {2.0f, RotationAxis::Y, 1.0f, 120.0f},
                 {2.0f, RotationAxis::Y, 0.1f, 120.0f},
                 {1.5f, RotationAxis::X, 1.0f, 90.0f}};
    for (const auto& c : cases) {
        engine::Scene& scene = NewScene();
        engine::Node* prop = scene.CreateNode("Prop");
        // The tilt sets the prop's own X and Y axes apart from its parent's, so a turn multiplied
        // on the wrong side would give a different rotation.
        prop->SetLocalEuler(Vec3(0, 0, 15));
        const engine::Quat start = prop->LocalRotation();
        auto* spin = prop->AddComponent<RotateObject>();
        spin->speed = c.speed;
        spin->axis = c.axis;
        BeginScene();
        engine::Time::SetScale(c.timeScale);
        Tick(60);
        EXPECT_NEAR(Turned(start, prop->LocalRotation()), c.degrees, 0.01f) << c.speed;
        // about the prop's own axis: its own rotation followed by the turn
        Vec3 axis(0.0f);
        axis[static_cast<int>(c.axis)] = 1.0f;
        const engine::Quat expected = start * engine::AngleAxis(c.degrees, axis);
        EXPECT_NEAR(Turned(expected, prop->LocalRotation()), 0.0f, 0.01f);
        engine::Time::SetScale(1.0f);
    }
}

TEST_F(MovingPropsTest, BowTurnsOnceRoundIn360Frames) {
    engine::Scene& scene = NewScene();
    engine::Node* bow = scene.CreateNode("Bow");
    bow->AddComponent<BowRotator>();
    BeginScene();
    Tick(90);
    EXPECT_NEAR(bow->LocalEuler().y, 90.0f, 0.01f);
    Tick(270);
    // Compared as a rotation, since a full turn may read as 0 or 360 in Euler angles.
    EXPECT_NEAR(Turned(engine::Quat(1, 0, 0, 0), bow->LocalRotation()), 0.0f, 0.05f);
}

TEST_F(MovingPropsTest, SceneFilesNameTheModeAndAxis) {
    engine::SceneLoader loader(QUIVER_FIXTURES_DIR "/enemies");
    auto scene = loader.LoadText(R"({"nodes": [{"name": "Prop", "components": [
        {"type": "RotateObject", "r_type": "Pendulum", "axis": "X", "pendulum_dist": 5,
         "pendumum_time": 0.5, "speed": 3}]}]})",
                                 "props.json");
    const auto* prop = scene->FindAny("Prop")->GetComponent<RotateObject>();
    EXPECT_EQ(prop->r_type, Typee::Pendulum);
    EXPECT_EQ(prop->axis, RotationAxis::X);
    EXPECT_FLOAT_EQ(prop->pendumum_time, 0.5f);
}

}  // namespace
}  // namespace quiver::game
