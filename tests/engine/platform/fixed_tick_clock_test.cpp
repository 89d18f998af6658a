/*
 * Checks how frame times turn into whole ticks of a sixtieth of a second. Each call adds a frame's
 * time and returns the ticks now due, with the remainder kept for later calls.
 */
#include "engine/platform/fixed_tick_clock.h"

#include <gtest/gtest.h>

namespace quiver::engine {
namespace {

constexpr double kTick = 1.0 / 60.0;

TEST(FixedTickClockTest, TicksFollowRealTimeAtAnyRefreshRate) {
    struct Case {
        const char* name;
        double frameSeconds;
        int frames;
        int expectedTicks;
    };
    // Each case spans two seconds and so expects 120 ticks, however the time is cut up.
    const Case cases[] = {
        {"60 Hz", 1.0 / 60.0, 120, 120},
        {"120 Hz", 1.0 / 120.0, 240, 120},
        {"30 Hz", 1.0 / 30.0, 60, 120},
        {"144 Hz", 1.0 / 144.0, 288, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedTickClock clock;
        int ticks = 0;
        // A hair over, so floating point never leaves the last tick one rounding short.
        for (int i = 0; i < c.frames; ++i) {
            ticks += clock.Advance(c.frameSeconds + 1e-9);
        }
        EXPECT_EQ(ticks, c.expectedTicks);
    }
}

TEST(FixedTickClockTest, AStallRunsAtMostFourTicksAndIsNotCaughtUpLater) {
    FixedTickClock clock;
    // Two seconds would be 120 ticks; those beyond the limit are dropped.
    EXPECT_EQ(clock.Advance(2.0), FixedTickClock::kMaxTicksPerFrame);
    EXPECT_EQ(clock.Advance(kTick * 0.5), 0);
    // The half tick from the call before is kept: 0.5 + 0.6 makes one tick.
    EXPECT_EQ(clock.Advance(kTick * 0.6), 1);
}

TEST(FixedTickClockTest, BackwardClockBanksNothing) {
    FixedTickClock clock;
    EXPECT_EQ(clock.Advance(-5.0), 0);
    // Had the negative time been stored as a debt, this frame would yield no tick.
    EXPECT_EQ(clock.Advance(kTick * 1.01), 1);
}

}  // namespace
}  // namespace quiver::engine
