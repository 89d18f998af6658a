#include "app/assets_dir.h"

#include <cstdlib>

namespace quiver::app {

std::filesystem::path ResolveAssetsDir(const std::string& chosen) {
    if (!chosen.empty()) {
        return chosen;
    }
    if (const char* env = std::getenv("QUIVER_ASSETS"); env != nullptr && *env != '\0') {
        return env;
    }
    return QUIVER_ASSETS_DIR;
}

}  // namespace quiver::app
