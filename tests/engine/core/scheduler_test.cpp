/*
 * Checks delayed calls made by method name, and coroutine tasks that wait for a frame, a time or a
 * condition. Two small components record the frame number at which they run; the tests advance the
 * engine by whole ticks and compare those numbers, so running a tick early or late fails. Each
 * test builds and begins a scene before it starts any work, and pending work must end with the
 * component that owns it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "support/engine_fixture.h"

namespace quiver::engine {
namespace {

class Ticker : public Component {
  public:
    // Invoke finds Fire by this string, so the name here and in the tests must agree.
    static void Describe(TypeBuilder<Ticker>& t) { t.Method("Fire", &Ticker::Fire); }
    void Fire() { firedAt.push_back(Time::FrameCount()); }
    std::vector<std::int64_t> firedAt;
};

class TaskOwner : public Component {
  public:
    FrameTask Steps() {
        steps.push_back("begin");
        co_await NextFrame{};
        steps.push_back("frame " + std::to_string(Time::FrameCount()));
        co_await WaitSeconds{0.1f};
        steps.push_back("seconds " + std::to_string(Time::FrameCount()));
        co_await WaitUntil{[this] { return go; }};
        steps.push_back("until " + std::to_string(Time::FrameCount()));
    }
    std::vector<std::string> steps;
    bool go = false;
};

class SchedulerTest : public testing::EngineFixture {
  protected:
    SchedulerTest() { TypeRegistry::Global().Add<Ticker>("TestTicker"); }

    Ticker* MakeTicker() {
        Scene& scene = NewScene();
        Ticker* ticker = scene.CreateNode("ticker")->AddComponent<Ticker>();
        BeginScene();
        return ticker;
    }
};

TEST_F(SchedulerTest, DelayedCallCountsScaledGameTime) {
    struct Case {
        float scale;
        int expectedTicks;
    };
    // The counts fit ticks of 1/60 s: 0.1 s takes 6 ticks at scale 1, and 60 at scale 0.1, where a
    // tick adds only 1/600 s.
    for (const Case& c : {Case{1.0f, 6}, Case{0.1f, 60}}) {
        // Frame numbers must start again for each case, because firedAt is compared with ticks
        // counted from zero.
        Time::Reset();
        Ticker* ticker = MakeTicker();
        Time::SetScale(c.scale);
        ticker->Invoke("Fire", 0.1f);
        Tick(c.expectedTicks - 1);
        EXPECT_TRUE(ticker->firedAt.empty()) << "scale " << c.scale;
        Tick();
        ASSERT_EQ(ticker->firedAt.size(), 1u) << "scale " << c.scale;
        EXPECT_EQ(ticker->firedAt[0], c.expectedTicks);
    }
}

TEST_F(SchedulerTest, DelayedCallRunsWhileInactiveAndIsDroppedWithItsComponent) {
    Ticker* ticker = MakeTicker();
    ticker->node().SetActive(false);
    ticker->Invoke("Fire", 0.05f);
    Tick(3);
    EXPECT_EQ(ticker->firedAt.size(), 1u);

    ticker->Invoke("Fire", 0.05f);
    EXPECT_TRUE(ticker->IsInvoking("Fire"));
    // A call is still pending here, 3 ticks from due; the 10 ticks that follow would reach it if
    // it outlived its component.
    engine.scene()->Destroy(&ticker->node());
    Tick(10);
    EXPECT_EQ(engine.scene()->scheduler().PendingCalls(), 0u);
}

TEST_F(SchedulerTest, UnknownMethodIsRefused) {
    Ticker* ticker = MakeTicker();
    EXPECT_FALSE(engine.scene()->scheduler().Invoke(*ticker, "Missing", 0.1f));
    ticker->Invoke("Fire", 0.1f);
    ticker->CancelInvoke("Fire");
    Tick(10);
    EXPECT_TRUE(ticker->firedAt.empty());
}

TEST_F(SchedulerTest, FrameTaskRunsAtOnceThenWaitsFrameSecondsAndPredicate) {
    Scene& scene = NewScene();
    TaskOwner* owner = scene.CreateNode("owner")->AddComponent<TaskOwner>();
    BeginScene();
    owner->StartTask(owner->Steps());
    EXPECT_EQ(owner->steps, std::vector<std::string>{"begin"});
    Tick();
    EXPECT_EQ(owner->steps.back(), "frame 1");
    // The wait of 0.1 s starts in frame 1, so frame 6 is 5/60 s in and too early, and frame 7 ends
    // it.
    Tick(5);
    EXPECT_EQ(owner->steps.size(), 2u);
    Tick();
    EXPECT_EQ(owner->steps.back(), "seconds 7");
    // Frames 8 to 10 pass with go still false, and frame 11 is the first to see it true.
    Tick(3);
    owner->go = true;
    Tick();
    EXPECT_EQ(owner->steps.back(), "until 11");
    EXPECT_EQ(scene.scheduler().RunningTasks(), 0u);
}

TEST_F(SchedulerTest, FrameTaskStopsWhenItsNodeGoesInactive) {
    Scene& scene = NewScene();
    Node* parent = scene.CreateNode("parent");
    TaskOwner* owner = scene.CreateNode("owner", parent)->AddComponent<TaskOwner>();
    BeginScene();
    owner->StartTask(owner->Steps());
    // Off and on again with no tick between: the switch-off itself must end the task, since a
    // check made at the next tick would find the node active.
    parent->SetActive(false);
    parent->SetActive(true);
    Tick(20);
    EXPECT_EQ(owner->steps, std::vector<std::string>{"begin"});
    EXPECT_EQ(scene.scheduler().RunningTasks(), 0u);
}

TEST_F(SchedulerTest, FrameTaskStopsWhenItsComponentIsDestroyed) {
    Scene& scene = NewScene();
    TaskOwner* owner = scene.CreateNode("owner")->AddComponent<TaskOwner>();
    BeginScene();
    owner->StartTask(owner->Steps());
    scene.Destroy(owner);
    Tick(3);
    EXPECT_EQ(scene.scheduler().RunningTasks(), 0u);
}

}  // namespace
}  // namespace quiver::engine
