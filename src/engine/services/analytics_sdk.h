#pragma once

#include <string>
#include <string_view>

#include "engine/services/design_event_sink.h"

namespace quiver::engine {

/// The analytics SDK as the game sees it: initialisation and design events. Records go to the
/// installed sink and, as "design_event" notices, to the trace. Main thread only.
class AnalyticsSdk {
  public:
    static void Initialize();
    static bool IsInitialized();
    static void AddDesignEvent(std::string_view eventId);
    static void AddDesignEvent(std::string_view eventId, float value);

    /// The game key reported at initialisation; from settings, never built in.
    static void SetGameKey(std::string gameKey);
    /// Not owned; must outlive its installation. Null keeps records in the trace only.
    static void SetSink(DesignEventSink* sink);
    /// Back to program start: not initialised, no key, no sink.
    static void Reset();
};

}  // namespace quiver::engine
