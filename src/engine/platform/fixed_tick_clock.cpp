#include "engine/platform/fixed_tick_clock.h"

#include <algorithm>

namespace quiver::engine {

int FixedTickClock::Advance(double elapsedSeconds) {
    // A clock that steps back must not bank negative time.
    owed_ += std::max(elapsedSeconds, 0.0);
    const int due = static_cast<int>(owed_ / kTickSeconds);
    const int ticks = std::min(due, kMaxTicksPerFrame);
    owed_ = ticks < due ? 0.0 : owed_ - ticks * kTickSeconds;
    return ticks;
}

}  // namespace quiver::engine
