#pragma once

#include <cstdint>

namespace quiver::engine {

/// Game time. The game steps in fixed ticks of 1/60 s; scaled time is that times the scale.
class Time {
  public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    /// The multiplier of game time: 1 normal, 0.1 in slow motion.
    static float Scale();
    static void SetScale(float scale);
    /// Game time of the current tick: kFrameTime * Scale().
    static float ScaledFrameTime();
    /// Game time in seconds since the program started (sum of scaled frame times).
    static double GameTime();
    /// Number of the tick being run, counting from 1; 0 before the first.
    static std::int64_t FrameCount();

    /// Begins the next tick. Called by the loop only.
    static void BeginTick();
    /// Back to program start: scale 1, time 0, frame 0.
    static void Reset();
};

}  // namespace quiver::engine
