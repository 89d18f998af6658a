/*
 * Drives tweens through engine ticks and compares the animated values with known figures. A test
 * builds a TweenRequest, hands it to Tweens::Start and calls Run, where 60 ticks make one second
 * at normal time scale; the tweens then write to their node or call back with the value.
 * Parameterised suites cover curves, loop modes and spaces, and single tests cover matters such as
 * delay, cancelling and node lifetime. Callbacks capture locals by reference, so no tick may
 * follow once a test body has returned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/fx/tween_runner.h"
#include "engine/fx/tweens.h"
#include "engine/process_state.h"
#include "support/allocation_counter.h"

namespace quiver::engine {
namespace {

constexpr float kTolerance = 1e-3f;

class TweenTest : public ::testing::Test {
  protected:
    TweenTest() : engine_([](const std::string&) { return std::make_unique<Scene>("T"); }) {
        // Process-wide state is reset before the scene loads and again in the destructor, while
        // engine_ still exists. SlowMotionSlowsTweens leaves the time scale at 0.1 and counts on
        // this to keep later tests at normal speed.
        ResetProcessState();
        engine_.LoadNow("T");
    }
    ~TweenTest() override { ResetProcessState(); }

    Scene& scene() { return *engine_.scene(); }
    Node* MakeNode(const char* name, Node* parent = nullptr) {
        return scene().CreateNode(name, parent);
    }
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            engine_.Tick();
        }
    }
    std::size_t Running() { return scene().System<TweenRunner>().Count(); }

    Engine engine_;
};

struct CurveCase {
    TweenCurve curve;
    int ticks;  // of 1/60 s, along a 1 s tween
    float expected;
};

class TweenCurveTest : public TweenTest, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(TweenCurveTest, FollowsPennerCurve) {
    const CurveCase& c = GetParam();
    float value = -100.0f;
    Tweens::Start(TweenRequest::Value(MakeNode("owner"), 0.0f, 1.0f, [&](float v) {
                      value = v;
                  }).Curve(c.curve));
    Run(c.ticks);
    EXPECT_NEAR(value, c.expected, kTolerance);
}

// With t the elapsed fraction, ease-out-exponential is 1 - 2^(-10t): 15 ticks give t = 0.25 and 1
// - 2^-2.5 = 0.82322. Ease-in-out-sine is (1 - cos(pi t)) / 2, which gives 0.14645 there. The back
// curves leave the range 0 to 1: 1.0877 is past the end, -0.09968 before the start.
INSTANTIATE_TEST_SUITE_P(
    Curves, TweenCurveTest,
    ::testing::Values(CurveCase{TweenCurve::kLinear, 15, 0.25f},
                      CurveCase{TweenCurve::kLinear, 45, 0.75f},
                      CurveCase{TweenCurve::kEaseOutBack, 15, 0.81741f},
                      CurveCase{TweenCurve::kEaseOutBack, 30, 1.0877f},
                      CurveCase{TweenCurve::kEaseInOutBack, 15, -0.09968f},
                      CurveCase{TweenCurve::kEaseInOutBack, 45, 1.09968f},
                      CurveCase{TweenCurve::kEaseInOutSine, 15, 0.14645f},
                      CurveCase{TweenCurve::kEaseInOutSine, 30, 0.5f},
                      CurveCase{TweenCurve::kEaseOutExponential, 15, 0.82322f},
                      CurveCase{TweenCurve::kEaseOutExponential, 30, 0.96875f},
                      // Every curve ends exactly on the end value, exponential included.
                      CurveCase{TweenCurve::kEaseOutExponential, 60, 1.0f},
                      CurveCase{TweenCurve::kEaseOutBack, 60, 1.0f},
                      CurveCase{TweenCurve::kEaseInOutBack, 60, 1.0f}));

// The request sets no curve, duration or space, so its defaults are what is measured. The parent's
// offset tells the spaces apart: a local tween would end at world x 110.
TEST_F(TweenTest, DefaultsAreOneSecondEaseOutExponentialWorldSpace) {
    Node* parent = MakeNode("parent");
    parent->SetPosition({100.0f, 0.0f, 0.0f});
    Node* node = MakeNode("node", parent);
    Tweens::Start(TweenRequest::Position(node, {10.0f, 0.0f, 0.0f}));
    Run(30);
    // World x runs from 100 to 10 on ease-out-exponential: 96.875 % of the way at 0.5 s.
    EXPECT_NEAR(node->Position().x, 100.0f - 90.0f * 0.96875f, 0.01f);
    Run(30);
    // The plain formula reaches only 1 - 2^-10 at the end, which would leave x about 0.088 short;
    // the tight bound demands the end value itself.
    EXPECT_NEAR(node->Position().x, 10.0f, 1e-4f);
    EXPECT_EQ(Running(), 0u);
}

struct LoopCase {
    TweenLoop loop;
    float at30;
    float at60;
    float at90;
    float at120;
    bool runningAfter;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// Samples the value every half second. A looping tween shows 0 rather than 10 at tick 60, as the
// end of one round is the start of the next; ping-pong shows 10 there and is back at 0 after 120.
// Only the unlooped tween completes, and just once.
TEST_P(TweenLoopTest, RepeatsAsAsked) {
    const LoopCase& c = GetParam();
    float value = -1.0f;
    int completions = 0;
    const TweenId id = Tweens::Start(
        TweenRequest::Value(MakeNode("owner"), 0.0f, 10.0f, [&](float v) { value = v; })
            .Curve(TweenCurve::kLinear)
            .Loop(c.loop)
            .OnComplete([&] { ++completions; }));
    const float expected[] = {c.at30, c.at60, c.at90, c.at120};
    for (float at : expected) {
        Run(30);
        EXPECT_NEAR(value, at, kTolerance);
    }
    Run(600);
    EXPECT_EQ(Tweens::IsRunning(id), c.runningAfter);
    EXPECT_EQ(completions, c.runningAfter ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest,
                         ::testing::Values(LoopCase{TweenLoop::kNone, 5, 10, 10, 10, false},
                                           LoopCase{TweenLoop::kLoop, 5, 0, 5, 0, true},
                                           LoopCase{TweenLoop::kPingPong, 5, 10, 5, 0, true}));

// One pass takes 120 ticks, so ticks 60 and 180 lie equally far from the 50 degree end. Both
// should read 10 + 40 * 0.96875 = 48.75, which means the way back retraces the curve; easing
// afresh from 50 would give 11.25 at tick 180.
TEST_F(TweenTest, PingPongRotationSwingsBetweenItsEnds) {
    Node* node = MakeNode("node");
    node->SetEuler({0.0f, 0.0f, 10.0f});
    Tweens::Start(TweenRequest::Rotation(node, {0.0f, 0.0f, 50.0f})
                      .Duration(2.0f)
                      .Loop(TweenLoop::kPingPong));
    Run(60);
    const float forth = node->Euler().z;
    Run(60);
    EXPECT_NEAR(node->Euler().z, 50.0f, kTolerance);
    Run(60);
    EXPECT_NEAR(node->Euler().z, forth, kTolerance);
    Run(60);
    EXPECT_NEAR(node->Euler().z, 10.0f, kTolerance);
}

TEST_F(TweenTest, RotationFromNodeTurnsTheShortWay) {
    // A pendulum set to -30 reads back as 330; it must swing through 0, not through 180.
    Node* node = MakeNode("node");
    node->SetLocalEuler({0.0f, 0.0f, -30.0f});
    Vec3 value{0.0f};
    Tweens::Start(TweenRequest::Rotation(node, {0.0f, 0.0f, 30.0f})
                      .Space(TweenSpace::kLocal)
                      .Curve(TweenCurve::kLinear)
                      .OnStep([&](const Vec3& v) { value = v; }));
    // A quarter of the 60 degree swing from -30 gives -15. The step value is checked rather than
    // the node's angle, which could read back as 345.
    Run(15);
    EXPECT_NEAR(value.z, -15.0f, kTolerance);
    Run(45);
    EXPECT_NEAR(value.z, 30.0f, kTolerance);
}

TEST_F(TweenTest, DelayWaitsThenStartsFromTheValueAtThatMoment) {
    Node* node = MakeNode("node");
    const Vec3 rest{2.0f, 3.0f, 4.0f};
    node->SetLocalScale(rest);
    Tweens::Start(TweenRequest::LocalScale(node, rest).Delay(0.5f).Curve(TweenCurve::kLinear));
    // Set after Start but before the delay ends, so this is the scale the tween must begin from.
    // At tick 60 it is halfway: x from 0 to 2 reads 1, y from 0 to 3 reads 1.5, and z stays at 4.
    node->SetLocalScale({0.0f, 0.0f, rest.z});
    Run(30);
    EXPECT_EQ(node->LocalScale(), Vec3(0.0f, 0.0f, 4.0f));
    Run(30);
    EXPECT_NEAR(node->LocalScale().x, 1.0f, kTolerance);
    EXPECT_NEAR(node->LocalScale().y, 1.5f, kTolerance);
    EXPECT_NEAR(node->LocalScale().z, 4.0f, kTolerance);
    Run(30);
    EXPECT_NEAR(node->LocalScale().x, 2.0f, kTolerance);
}

// Scaled time runs at a tenth, so 60 ticks cover 0.1 s of the tween and its full second takes 600.
TEST_F(TweenTest, SlowMotionSlowsTweens) {
    Node* node = MakeNode("node");
    Time::SetScale(0.1f);
    Tweens::Start(TweenRequest::Position(node, {10.0f, 0.0f, 0.0f}).Curve(TweenCurve::kLinear));
    Run(60);
    EXPECT_NEAR(node->Position().x, 1.0f, kTolerance);
    Run(540);
    EXPECT_NEAR(node->Position().x, 10.0f, kTolerance);
}

struct SpaceCase {
    TweenTarget target;
    TweenSpace space;
    Vec3 expectedWorld;
    Vec3 expectedLocal;
};

class TweenSpaceTest : public TweenTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(TweenSpaceTest, SpaceDecidesWhichValueReachesTheTarget) {
    const SpaceCase& c = GetParam();
    Node* parent = MakeNode("parent");
    parent->SetPosition({100.0f, 0.0f, 0.0f});
    parent->SetEuler({0.0f, 0.0f, 30.0f});
    Node* node = MakeNode("node", parent);
    const bool move = c.target == TweenTarget::kPosition;
    const Vec3 to = move ? Vec3(10.0f, 0.0f, 0.0f) : Vec3(0.0f, 0.0f, 60.0f);
    TweenRequest request =
        move ? TweenRequest::Position(node, to) : TweenRequest::Rotation(node, to);
    Tweens::Start(request.Space(c.space));
    Run(60);
    const Vec3 world = move ? node->Position() : node->Euler();
    const Vec3 local = move ? node->LocalPosition() : node->LocalEuler();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(world[i], c.expectedWorld[i], kTolerance) << i;
        EXPECT_NEAR(local[i], c.expectedLocal[i], kTolerance) << i;
    }
}

// A local x of 10 lies along the parent's axes, turned 30 degrees: world x is 100 + 10 cos 30 =
// 108.6603 and y is 10 sin 30 = 5. For rotation the parent's 30 simply adds, so world 60 is local
// 30 and local 60 is world 90.
INSTANTIATE_TEST_SUITE_P(
    Spaces, TweenSpaceTest,
    ::testing::Values(
        // World x 10 is 90 units left of the parent, seen from its turned axes.
        SpaceCase{TweenTarget::kPosition,
                  TweenSpace::kWorld,
                  {10.0f, 0.0f, 0.0f},
                  {-77.9423f, 45.0f, 0.0f}},
        SpaceCase{TweenTarget::kPosition,
                  TweenSpace::kLocal,
                  {108.6603f, 5.0f, 0.0f},
                  {10.0f, 0.0f, 0.0f}},
        SpaceCase{
            TweenTarget::kEuler, TweenSpace::kWorld, {0.0f, 0.0f, 60.0f}, {0.0f, 0.0f, 30.0f}},
        SpaceCase{
            TweenTarget::kEuler, TweenSpace::kLocal, {0.0f, 0.0f, 90.0f}, {0.0f, 0.0f, 60.0f}}));

TEST_F(TweenTest, LocalPositionFollowsAParentMovedMeanwhile) {
    Node* parent = MakeNode("parent");
    Node* node = MakeNode("node", parent);
    Tweens::Start(TweenRequest::LocalPosition(node, {10.0f, 0.0f, 0.0f}));
    Run(30);
    parent->SetPosition({0.0f, 50.0f, 0.0f});
    Run(30);
    EXPECT_NEAR(node->Position().x, 10.0f, kTolerance);
    EXPECT_NEAR(node->Position().y, 50.0f, kTolerance);
}

TEST_F(TweenTest, KeepsRunningWhileItsNodeIsInactive) {
    Node* node = MakeNode("node");
    Tweens::Start(TweenRequest::Position(node, {10.0f, 0.0f, 0.0f}));
    node->SetActive(false);
    Run(60);
    EXPECT_NEAR(node->Position().x, 10.0f, kTolerance);
}

TEST_F(TweenTest, DiesWithItsNode) {
    Node* parent = MakeNode("parent");
    Node* node = MakeNode("node", parent);
    int steps = 0;
    bool completed = false;
    Tweens::Start(TweenRequest::Position(node, {10.0f, 0.0f, 0.0f})
                      .OnStep([&](const Vec3&) { ++steps; })
                      .OnComplete([&] { completed = true; }));
    float owned = 0.0f;
    Tweens::Start(TweenRequest::Value(parent, 0.0f, 1.0f, [&](float v) { owned = v; }));
    Run(10);
    // Takes the child with it, so node must not be used below. Both tweens have to end: the one
    // moving the child and the value tween that the parent owns.
    scene().Destroy(parent);
    // One tick lets the destruction take effect before the reference values are read. The 60 that
    // follow would carry a surviving tween past its one second and set completed.
    Run(1);
    const int stepsAtDeath = steps;
    const float ownedAtDeath = owned;
    Run(60);
    EXPECT_EQ(steps, stepsAtDeath);
    EXPECT_EQ(owned, ownedAtDeath);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, CancelStopsByIdOrByNode) {
    Node* a = MakeNode("a");
    Node* b = MakeNode("b");
    const TweenId move = Tweens::Start(TweenRequest::Position(a, {10.0f, 0.0f, 0.0f}));
    Tweens::Start(TweenRequest::LocalScale(b, Vec3(2.0f)).Curve(TweenCurve::kLinear));
    const TweenId turn = Tweens::Start(TweenRequest::Rotation(b, {0.0f, 0.0f, 90.0f}));
    Run(30);
    Tweens::Cancel(move);
    const Vec3 stopped = a->Position();
    Run(10);
    EXPECT_EQ(a->Position(), stopped);
    EXPECT_FALSE(Tweens::IsRunning(move));
    EXPECT_TRUE(Tweens::IsRunning(turn));

    // Cancelling by node ends both of b's tweens at once. This is tick 40 of 60, so a scale tween
    // that survived would still change the scale.
    Tweens::Cancel(*b);
    const Vec3 scale = b->LocalScale();
    Run(30);
    EXPECT_EQ(b->LocalScale(), scale);
    EXPECT_FALSE(Tweens::IsRunning(turn));
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    Node* node = MakeNode("node");
    Tweens::Start(
        TweenRequest::Position(node, {10.0f, 0.0f, 0.0f}).Duration(0.5f).OnComplete([node] {
            Tweens::Start(TweenRequest::Position(node, {10.0f, 20.0f, 0.0f}).Duration(0.5f));
        }));
    Run(30);
    // The follow-up starts inside a callback on tick 30 and must not step in that same tick; a
    // single step would already put y near 4.1.
    EXPECT_NEAR(node->Position().y, 0.0f, kTolerance);
    Run(30);
    EXPECT_NEAR(node->Position().y, 20.0f, kTolerance);
}

// Moving a node needs a node, so that request yields kNoTween. A value tween has only its callback
// to serve and runs without an owner.
TEST_F(TweenTest, StartWithoutANodeStartsNothing) {
    EXPECT_EQ(Tweens::Start(TweenRequest::Position(nullptr, Vec3(1.0f))), kNoTween);
    float value = 0.0f;
    const TweenId unowned =
        Tweens::Start(TweenRequest::Value(nullptr, 0.0f, 1.0f, [&](float v) { value = v; }));
    Run(60);
    EXPECT_NE(unowned, kNoTween);
    EXPECT_NEAR(value, 1.0f, kTolerance);
}

TEST_F(TweenTest, SteadyTickWithRunningTweensAllocatesNothing) {
    float value = 0.0f;
    Vec2 pair{0.0f};
    for (int i = 0; i < 20; ++i) {
        Node* node = MakeNode("node");
        Tweens::Start(TweenRequest::Position(node, Vec3(10.0f)).Loop(TweenLoop::kPingPong));
        Tweens::Start(TweenRequest::Rotation(node, {0.0f, 0.0f, 90.0f})
                          .Space(TweenSpace::kLocal)
                          .Loop(TweenLoop::kLoop)
                          .OnStep([&value](const Vec3& v) { value = v.z; }));
        Tweens::Start(TweenRequest::LocalScale(node, Vec3(0.0f)).Delay(0.5f));
        Tweens::Start(TweenRequest::Value(node, Vec2(0.0f), Vec2(1.0f), [&pair](const Vec2& v) {
                          pair = v;
                      }).Loop(TweenLoop::kPingPong));
    }
    // Two ticks before counting keep start-up work out of the measurement.
    Run(2);
    quiver::testing::AllocationCounter counter;
    Run(120);  // through the delays and the scale tweens' ends
    EXPECT_EQ(counter.count(), 0u);
    // Each of the 20 nodes has 4 tweens. The scale tweens end at tick 90, after 30 of delay and 60
    // of motion, and the 3 repeating ones remain: 3 * 20 = 60.
    EXPECT_EQ(Running(), 60u);
}

}  // namespace
}  // namespace quiver::engine
