#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace quiver::engine {
namespace {

constexpr double kTick = FixedTickClock::kTickSeconds;

class FramePacerTest : public ::quiver::testing::EngineFixture {
  protected:
    void SetUp() override {
        NewScene();
        BeginScene();
    }
    /// Draws the first frame, which is always due.
    void DrawFirst() {
        pacer_.Advance(engine, 0.0);
        ASSERT_TRUE(pacer_.FrameDue());
        pacer_.FrameDrawn();
    }

    FramePacer pacer_;
};

// Passes of a loop come this far apart; a frame is due once the screen can show a new one.
TEST_F(FramePacerTest, FramesAreDueAsOftenAsTheScreenShowsThemAndOnlyWithSomethingNew) {
    struct Case {
        const char* what;
        int refreshRate;
        double passSeconds;
        int passes;
        int frames;
    };
    const Case cases[] = {
        {"120 Hz screen: every pass draws", 120, 1.0 / 120.0, 24, 24},
        {"no vsync, unknown screen: 60 frames a second", 0, 0.001, 1000, 60},
        {"no vsync, 144 Hz screen", 144, 0.001, 1000, 144},
        {"30 Hz passes on a fast screen: each draws", 240, 1.0 / 30.0, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pacer_ = FramePacer();
        pacer_.SetRefreshRate(c.refreshRate);
        DrawFirst();
        int frames = 0;
        for (int i = 0; i < c.passes; ++i) {
            pacer_.Advance(engine, c.passSeconds);
            if (pacer_.FrameDue()) {
                pacer_.FrameDrawn();
                ++frames;
            }
        }
        EXPECT_NEAR(frames, c.frames, 2);
    }
}

TEST_F(FramePacerTest, NothingNewIsNotDrawnAgainUnlessAsked) {
    DrawFirst();
    pacer_.Advance(engine, kTick * 4.5);  // a stall: the time beyond four ticks is dropped
    pacer_.FrameDrawn();
    pacer_.Advance(engine, 0.0);
    EXPECT_FALSE(pacer_.FrameDue());
    pacer_.RequestFrame();
    EXPECT_TRUE(pacer_.FrameDue());
    pacer_.FrameDrawn();
    EXPECT_FALSE(pacer_.FrameDue());
    EXPECT_EQ(Time::FrameCount(), FixedTickClock::kMaxTicksPerFrame);
}

}  // namespace
}  // namespace quiver::engine
