#pragma once

#include <cstdint>

namespace quiver::engine {

class Engine;
class InputScript;
class TraceWriter;

/// Runs an engine without a window: before each tick it queues that frame's scripted input,
/// after it writes the trace. Script and trace are optional.
class HeadlessRunner {
  public:
    HeadlessRunner(Engine& engine, InputScript* script, TraceWriter* trace);

    /// Runs `frames` ticks, continuing the frame count of earlier runs.
    void Run(std::int64_t frames);

  private:
    Engine& engine_;
    InputScript* script_;
    TraceWriter* trace_;
};

}  // namespace quiver::engine
