#pragma once

#include <optional>
#include <string_view>

namespace quiver::engine {

/// Where the analytics SDK's records go.
class DesignEventSink {
  public:
    virtual ~DesignEventSink() = default;

    /// The SDK started for the game `gameKey` (empty when none is configured).
    virtual void LogInitialization(std::string_view gameKey) = 0;
    /// A design event: its id ("Level:Complete:3" say) and, when given, its value.
    virtual void LogDesignEvent(std::string_view eventId, std::optional<float> value) = 0;
};

}  // namespace quiver::engine
