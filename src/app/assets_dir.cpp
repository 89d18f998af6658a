/*
 * Finds the assets folder and looks for scenes in it, resolving the folder again on each call.
 */
#include "app/assets_dir.h"

#include <cstdlib>

namespace quiver::app {

std::filesystem::path ResolveAssetsDir(const std::string& chosen) {
    if (!chosen.empty()) {
        return chosen;
    }
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("QUIVER_ASSETS"); env != nullptr && *env != '\0') {
        return env;
    }
    return QUIVER_ASSETS_DIR;
}

bool HasScene(const std::string& chosen, const std::string& name) {
    std::error_code ignored;
    return std::filesystem::exists(ResolveAssetsDir(chosen) / "scenes" / (name + ".json"), ignored);
}

}  // namespace quiver::app
