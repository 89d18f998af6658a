#pragma once

#include <cstdint>
#include <functional>

namespace quiver::engine {

class Engine;
class InputScript;
class TraceWriter;

/// Runs an engine without a window: before each tick it queues that frame's scripted input,
/// after it writes the trace. Script and trace are optional; a scripted back press goes to
/// `back`, as Escape does in a window (none: ignored).
class HeadlessRunner {
  public:
    /// Answers a back press; false when the game should quit.
    using BackAction = std::function<bool()>;

    HeadlessRunner(Engine& engine, InputScript* script, TraceWriter* trace, BackAction back = {});

    /// Runs `frames` ticks, continuing the frame count of earlier runs, or fewer when a back
    /// press quits the game.
    void Run(std::int64_t frames);

  private:
    Engine& engine_;
    InputScript* script_;
    TraceWriter* trace_;
    BackAction back_;
};

}  // namespace quiver::engine
