/*
 * Reads both identifiers from environment variables; an unset one becomes an empty string, because
 * a std::string must not be built from null.
 */
#include "engine/services/service_settings.h"

#include <cstdlib>

namespace quiver::engine {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

ServiceSettings ServiceSettings::FromEnvironment() {
    return {Environment("QUIVER_SOCIAL_APP_ID"), Environment("QUIVER_ANALYTICS_GAME_KEY")};
}

}  // namespace quiver::engine
