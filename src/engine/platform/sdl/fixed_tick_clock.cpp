#include "engine/platform/sdl/fixed_tick_clock.h"

#include <algorithm>

namespace quiver::engine {

int FixedTickClock::Advance(double elapsedSeconds) {
    // Exactly 1/60 s: the float frame time is a hair longer and would drop ticks at 30 Hz.
    constexpr double kTick = 1.0 / 60.0;
    // A clock that steps back must not bank negative time.
    owed_ += std::max(elapsedSeconds, 0.0);
    const int due = static_cast<int>(owed_ / kTick);
    const int ticks = std::min(due, kMaxTicksPerFrame);
    owed_ = ticks < due ? 0.0 : owed_ - ticks * kTick;
    return ticks;
}

}  // namespace quiver::engine
