#pragma once

#include <functional>
#include <string_view>

#include "engine/core/trace_json.h"

namespace quiver::engine {

/// Engine notices that a headless run records in its trace, beside the per-tick objects:
/// app and design events, vibration requests, audio actions, scene loads. Emitters check
/// Active() first so nothing is built when no one listens.
class TraceChannel {
  public:
    using Listener = std::function<void(std::string_view kind, const TraceJson& value)>;

    static bool Active();
    /// Sends `{kind: value}` to the listener, if any.
    static void Emit(std::string_view kind, const TraceJson& value);
    /// One listener at a time; an empty listener stops listening.
    static void SetListener(Listener listener);
};

}  // namespace quiver::engine
