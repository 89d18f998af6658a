#pragma once

union SDL_Event;

namespace quiver::engine {

/// Follows the app between the foreground and the background (a phone's home button, a call, a
/// minimised window). In the background the game loop runs no ticks and the sound device is
/// paused; coming back, the loop drops the time spent away instead of catching up on it. Stored
/// settings need no flush here: every write is committed before it returns.
class SdlAppLifecycle {
  public:
    /// Takes note of what `event` says about the app's state; true when it was about that.
    bool Handle(const SDL_Event& event);
    bool InBackground() const { return background_; }
    /// True once after each return to the foreground.
    bool TakeResumed();

  private:
    void EnterBackground();
    void EnterForeground();

    bool background_ = false;
    bool resumed_ = false;
    bool soundOpen_ = false;
};

}  // namespace quiver::engine
