#pragma once

namespace quiver::engine {

/// How many fixed 1/60 s ticks real time asks for before each rendered frame. At most
/// kMaxTicksPerFrame run per frame; time beyond that (a stall, a dragged window) is dropped
/// rather than caught up, so the game slows down instead of lurching.
class FixedTickClock {
  public:
    static constexpr int kMaxTicksPerFrame = 4;

    /// Adds the real seconds since the last call and returns the ticks now due.
    int Advance(double elapsedSeconds);

  private:
    double owed_ = 0.0;
};

}  // namespace quiver::engine
