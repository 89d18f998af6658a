/*
 * Checks that an animator's named integer and float parameters read back, cost no allocation once
 * they exist, and return to 0 when the animator is reactivated. The fixture loads an empty scene
 * and hangs one animator on a node, which the first tests write to and read directly. The last
 * test builds its own engine instead, since it needs components in place before the scene loads.
 */
#include "engine/fx/animator.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "support/allocation_counter.h"

namespace quiver::engine {
namespace {

class AnimatorTest : public ::testing::Test {
  protected:
    // The scene owns the node and its animator, so animator_ is valid only while this scene stays
    // loaded.
    AnimatorTest() : engine_([](const std::string&) { return std::make_unique<Scene>("T"); }) {
        engine_.LoadNow("T");
        animator_ = engine_.scene()->CreateNode("model")->AddComponent<Animator>();
    }

    Engine engine_;
    Animator* animator_;
};

TEST_F(AnimatorTest, ParametersReadBackByNameAndKind) {
    EXPECT_EQ(animator_->GetInteger("WState"), 0);
    EXPECT_EQ(animator_->GetFloat("wspeed"), 0.0f);

    animator_->SetInteger("WState", 2);
    animator_->SetFloat("wspeed", -1.15f);
    animator_->SetInteger("WState", 3);
    EXPECT_EQ(animator_->GetInteger("WState"), 3);
    EXPECT_EQ(animator_->GetFloat("wspeed"), -1.15f);
    // Integers and floats are separate: a name of the other kind reads 0.
    EXPECT_EQ(animator_->GetFloat("WState"), 0.0f);
    EXPECT_EQ(animator_->GetInteger("wspeed"), 0);
}

TEST_F(AnimatorTest, SettingAnExistingParameterAllocatesNothing) {
    // The first writes create both entries outside the counted block, so only updates of existing
    // names are measured.
    animator_->SetInteger("WState", 1);
    animator_->SetFloat("wspeed", 0.5f);
    std::uint64_t allocations = 0;
    {
        testing::AllocationCounter counter;
        for (int i = 0; i < 10; ++i) {
            animator_->SetInteger("WState", i);
            animator_->SetFloat("wspeed", static_cast<float>(i));
        }
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0u);
}

// Both ways of going inactive are tried: through the node, then through the component alone.
TEST_F(AnimatorTest, ReactivationRestartsEveryParameter) {
    animator_->SetInteger("WState", 3);
    animator_->SetFloat("wspeed", 1.0f);
    animator_->node().SetActive(false);
    animator_->node().SetActive(true);
    EXPECT_EQ(animator_->GetInteger("WState"), 0);
    EXPECT_EQ(animator_->GetFloat("wspeed"), 0.0f);

    animator_->SetInteger("WState", 1);
    animator_->SetEnabled(false);
    animator_->SetEnabled(true);
    EXPECT_EQ(animator_->GetInteger("WState"), 0);
}

/// Sets a parameter from its creation hook, as a game component may at load.
class SetsStateOnAwake : public Component {
  public:
    void Awake() override { node().GetComponent<Animator>()->SetInteger("WState", 1); }
};

// Awake writes WState before the animator's first activation; were that to reset parameters as a
// later one does, this would read 0 instead of 1.
TEST(AnimatorLoad, FirstActivationKeepsWhatCreationHooksSet) {
    Engine engine([](const std::string&) {
        auto scene = std::make_unique<Scene>("T");
        Node* model = scene->CreateNode("model");
        model->AddComponent<SetsStateOnAwake>();
        model->AddComponent<Animator>();
        return scene;
    });
    engine.LoadNow("T");
    const Animator* animator = engine.scene()->FindComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetInteger("WState"), 1);
}

}  // namespace
}  // namespace quiver::engine
