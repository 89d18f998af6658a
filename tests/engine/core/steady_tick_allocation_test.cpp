/*
 * Checks that a scene under steady load makes no heap allocation in its ticks. Fifty components
 * each move, run a looping task, re-arm a delayed call and keep a tween going. Warm-up ticks come
 * first, then 120 ticks are counted, and the call and loop counters prove that the work really
 * ran.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/fx/tweens.h"
#include "support/allocation_counter.h"
#include "support/engine_fixture.h"

namespace quiver::engine {
namespace {

/// Moves every tick, waits in three ways in a task, re-arms a delayed call and runs a tween.
class Busy : public Component {
  public:
    static void Describe(TypeBuilder<Busy>& t) { t.Method("Again", &Busy::Again); }

    void Start() override {
        StartTask(Loop());
        Invoke("Again", 0.05f);
        // Without the ping-pong loop the tween would end after 0.3 s and be missing from the later
        // counted ticks.
        Tweens::Start(TweenRequest::LocalScale(&node(), Vec3(2.0f))
                          .Duration(0.3f)
                          .Loop(TweenLoop::kPingPong));
    }
    void Update() override { node().SetLocalPosition(node().LocalPosition() + Vec3(0.1f, 0, 0)); }
    void Again() {
        ++calls;
        Invoke("Again", 0.05f);
    }
    FrameTask Loop() {
        while (true) {
            co_await NextFrame{};
            co_await WaitSeconds{0.02f};
            // Ties the task to Again, which flips calls between odd and even every 0.05 s.
            co_await WaitUntil{[this] { return calls % 2 == 0; }};
            ++loops;
        }
    }

    int calls = 0;
    int loops = 0;
};

class SteadyTickTest : public testing::EngineFixture {};

TEST_F(SteadyTickTest, SteadyTickAllocatesNothing) {
    TypeRegistry::Global().Add<Busy>("TestBusy");
    Scene& scene = NewScene();
    for (int i = 0; i < 50; ++i) {
        Node* parent = scene.CreateNode("parent");
        scene.CreateNode("child", parent)->AddComponent<Busy>();
    }
    BeginScene();
    Tick(10);  // first frames: starts, first task steps

    testing::AllocationCounter counter;
    Tick(120);
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_GT(scene.FindComponent<Busy>()->calls, 10);
    EXPECT_GT(scene.FindComponent<Busy>()->loops, 5);
}

}  // namespace
}  // namespace quiver::engine
