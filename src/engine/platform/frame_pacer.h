#pragma once

#include <functional>

#include "engine/platform/fixed_tick_clock.h"
#include "engine/render/transform_history.h"

namespace quiver::engine {

class Engine;

/// What a windowed loop does between reading the clock and drawing, on any platform: runs the
/// fixed ticks real time asks for, notes the transforms the last of them starts from, and says
/// whether a frame is due and how far it falls between the last two ticks. Nothing here
/// changes the simulation: only drawing reads the history.
class FramePacer {
  public:
    /// Frames are drawn at most as often as a screen of `refreshRate` Hz shows them (60 Hz when
    /// the rate is unknown, 0 or less), so a loop without vsync does not draw for nothing.
    void SetRefreshRate(int refreshRate);
    /// Runs on `engine` the ticks `elapsedSeconds` of real time make due, calling `beforeTick`
    /// right before each and `afterTick` right after (each when given).
    void Advance(Engine& engine, double elapsedSeconds,
                 const std::function<void()>& beforeTick = {},
                 const std::function<void()>& afterTick = {});
    /// Makes the next frame due even with nothing new (a resized window, a return to the
    /// foreground).
    void RequestFrame() { mustDraw_ = true; }

    /// Whether a frame is due: one was asked for, or the screen is ready for the next one and
    /// there is something new to show (a tick ran or real time moved on between ticks).
    bool FrameDue() const;
    /// Tells the pacer that a frame was drawn at Fraction().
    void FrameDrawn();

    const TransformHistory& history() const { return history_; }
    /// Where a frame drawn now falls between the last two ticks (0 up to 1).
    float Fraction() const { return clock_.Fraction(); }

  private:
    FixedTickClock clock_;
    TransformHistory history_;
    double frameSeconds_ = 1.0 / 60.0;
    double sinceDrawn_ = 0.0;  // since the last frame's time, which may be ahead of now
    bool mustDraw_ = true;
    bool ticked_ = false;
    float drawnFraction_ = 0.0f;
};

}  // namespace quiver::engine
