#pragma once

#include "engine/math/types.h"

namespace quiver::engine {
class InputListener;
}

namespace quiver::engine {

/// How far in from each edge of the screen, in pixels, a phone keeps its notch, rounded
/// corners and home bar: nothing the player must tap belongs there.
struct ScreenInsets {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

/// The primary pointer (mouse button or first touch) as sampled at the start of a tick.
/// Positions are screen pixels, origin bottom-left, y up.
class Input {
  public:
    /// The screen of program start: the simulation's portrait 1080 x 1920.
    static constexpr int kDefaultScreenWidth = 1080;
    static constexpr int kDefaultScreenHeight = 1920;

    static bool PointerWentDown();
    static bool PointerWentUp();
    static bool PointerHeld();
    static Vec2 PointerPosition();

    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
    /// The safe area's insets; none until the platform says otherwise.
    static ScreenInsets SafeInsets();
    static void SetSafeInsets(const ScreenInsets& insets);

    /// Feeding, by the platform layer: events queue until the next tick samples them.
    static void QueueDown(Vec2 position);
    static void QueueMove(Vec2 position);
    static void QueueUp(Vec2 position);
    /// Who hears every fed event and screen size from now on (none: nobody). The listener
    /// must outlive its registration; Reset forgets it.
    static void SetListener(InputListener* listener);
    /// Turns the queued events into this tick's state. Called by the loop only.
    static void Sample();
    /// Clears the pointer and its queue; the screen size stays, as it belongs to the window.
    static void Reset();
};

}  // namespace quiver::engine
