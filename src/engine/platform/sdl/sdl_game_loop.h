#pragma once

#include <functional>
#include <memory>

#include "engine/platform/sdl/fixed_tick_clock.h"
#include "engine/platform/sdl/sdl_pointer_input.h"
#include "engine/platform/sdl/sdl_window.h"

namespace quiver::engine {

class Engine;
class GlRenderer;

/// The windowed run: events, then as many fixed ticks as real time asks for, then one frame.
class SdlGameLoop {
  public:
    /// Called on Escape (or a phone's back key); returns false to end the run.
    using BackAction = std::function<bool()>;

    /// Opens the window; throws std::runtime_error when it or its GL context cannot be made.
    SdlGameLoop(Engine& engine, const WindowOptions& options);
    ~SdlGameLoop();
    SdlGameLoop(const SdlGameLoop&) = delete;
    SdlGameLoop& operator=(const SdlGameLoop&) = delete;

    /// Runs until the window closes, the process is asked to stop, or `back` says to quit.
    void Run(const BackAction& back);

  private:
    /// Handles every pending event; false once the run should end.
    bool PumpEvents(const BackAction& back);
    void PublishScreenSize();

    Engine& engine_;
    SdlWindow window_;
    std::unique_ptr<GlRenderer> renderer_;
    SdlPointerInput pointer_;
    FixedTickClock clock_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
};

}  // namespace quiver::engine
