/*
 * Checks how a model moves when only its animator's parameters change. Each test sets WState, and
 * wspeed for walking, lets ticks pass and reads the pose back from the model's own transform. Both
 * tests also ask for the exact starting position at the end, so no leftover offset may stay
 * behind.
 */
#include "game/look/archer_pose.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/fx/animator.h"
#include "support/game_fixture.h"

namespace quiver::game {
namespace {

class ArcherPoseTest : public testing::GameFixture {
  protected:
    void MakeArcher() {
        engine::Scene& scene = NewScene();
        engine::Node* archer = scene.CreateNode("Archer");
        model = scene.CreateNode("Model", archer);
        model->SetLocalPosition({0.0f, 0.5f, 0.0f});
        animator = model->AddComponent<engine::Animator>();
        pose = model->AddComponent<ArcherPose>();
        BeginScene();
        Tick();
    }
    // Cosine of the tilt away from world up: 1 when standing, 0 when lying flat, whichever way the
    // fall went.
    float Uprightness() const { return glm::dot(model->Up(), engine::Vec3(0, 1, 0)); }

    engine::Node* model = nullptr;
    engine::Animator* animator = nullptr;
    ArcherPose* pose = nullptr;
};

TEST_F(ArcherPoseTest, ToppleOnDyingAndStandUpAfter) {
    MakeArcher();
    animator->SetInteger("WState", 3);
    Tick(15);  // a quarter of a second: on the way down
    EXPECT_GT(pose->Topple(), 0.3f);
    EXPECT_LT(pose->Topple(), 0.7f);
    Tick(15);
    EXPECT_EQ(pose->Topple(), 1.0f);
    EXPECT_NEAR(Uprightness(), 0.0f, 1e-4f);  // lying on its side

    animator->SetInteger("WState", 0);
    Tick(30);
    EXPECT_EQ(pose->Topple(), 0.0f);
    EXPECT_NEAR(Uprightness(), 1.0f, 1e-5f);
    EXPECT_EQ(model->LocalPosition(), engine::Vec3(0.0f, 0.5f, 0.0f));
}

TEST_F(ArcherPoseTest, BobsOnlyWhileWalkingAndFasterWithSpeed) {
    MakeArcher();
    // Counts the peaks of the model's height over 120 ticks, two seconds. A peak is a fall right
    // after a rise, so heights 0.5, 0.6, 0.55 make one hop and a constant height makes none.
    const auto hopsIn = [this](int state, float speed) {
        animator->SetInteger("WState", state);
        animator->SetFloat("wspeed", speed);
        int hops = 0;
        bool rising = false;
        float last = model->LocalPosition().y;
        for (int i = 0; i < 120; ++i) {
            Tick();
            const float y = model->LocalPosition().y;
            if (rising && y < last) {
                ++hops;  // a top of a step
            }
            rising = y > last;
            last = y;
        }
        return hops;
    };
    EXPECT_EQ(hopsIn(0, 0.0f), 0);
    const int slow = hopsIn(1, 0.2f);
    // A negative speed still has to give the quicker steps.
    const int fast = hopsIn(2, -1.15f);
    EXPECT_GT(slow, 2);
    EXPECT_GT(fast, slow + 2);

    animator->SetInteger("WState", 0);
    Tick(10);
    EXPECT_EQ(model->LocalPosition(), engine::Vec3(0.0f, 0.5f, 0.0f));
    EXPECT_NEAR(Uprightness(), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace quiver::game
