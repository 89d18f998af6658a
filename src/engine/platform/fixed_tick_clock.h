#pragma once

namespace quiver::engine {

/// How many fixed 1/60 s ticks real time asks for before each rendered frame. At most
/// kMaxTicksPerFrame run per frame; time beyond that (a stall, a dragged window) is dropped
/// rather than caught up, so the game slows down instead of lurching.
class FixedTickClock {
  public:
    static constexpr int kMaxTicksPerFrame = 4;
    // Exactly 1/60 s: the float frame time is a hair longer and would drop ticks at 30 Hz.
    static constexpr double kTickSeconds = 1.0 / 60.0;

    /// Adds the real seconds since the last call and returns the ticks now due.
    int Advance(double elapsedSeconds);
    /// How far real time is past the last tick due, as a fraction of a tick (0 up to 1): where a
    /// frame drawn now falls between the last two ticks.
    float Fraction() const { return static_cast<float>(owed_ / kTickSeconds); }

  private:
    double owed_ = 0.0;
};

}  // namespace quiver::engine
