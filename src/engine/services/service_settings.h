#pragma once

#include <string>

namespace quiver::engine {

/// Identifiers the SDKs report. They come from the environment (QUIVER_SOCIAL_APP_ID,
/// QUIVER_ANALYTICS_GAME_KEY), never from code; either may be empty.
struct ServiceSettings {
    std::string socialAppId;
    std::string analyticsGameKey;

    static ServiceSettings FromEnvironment();
};

}  // namespace quiver::engine
