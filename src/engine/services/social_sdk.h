#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/services/app_event_sink.h"

namespace quiver::engine {

/// The social-network SDK as the game sees it: initialisation, app events and purchases.
/// Records go to the installed sink (Services installs the events file) and, as "app_event"
/// and "purchase" notices, to the trace. Main thread only.
class SocialSdk {
  public:
    static bool IsInitialized();
    /// Starts the SDK; `onInitialized` runs once it is ready, which in this build is at once.
    static void Init(const std::function<void()>& onInitialized);
    /// Reports that the app was opened or brought back.
    static void ActivateApp();
    /// The SDK does not check IsInitialized(): callers decide whether to drop early events.
    static void LogAppEvent(std::string_view name, float valueToSum, const EventParams& params);
    static void LogPurchase(float amount, std::string_view currency, const EventParams& params);

    /// The application id reported at activation; from settings, never built in.
    static void SetAppId(std::string appId);
    /// Not owned; must outlive its installation. Null keeps records in the trace only.
    static void SetSink(AppEventSink* sink);
    /// Back to program start: not initialised, no app id, no sink.
    static void Reset();
};

}  // namespace quiver::engine
