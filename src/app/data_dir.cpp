#include "app/data_dir.h"

#include <cstdlib>

namespace quiver::app {

std::filesystem::path ResolveDataDir(const std::string& chosen) {
    std::filesystem::path dir;
    if (!chosen.empty()) {
        dir = chosen;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        dir = std::filesystem::path(xdg) / "quiver";
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        dir = std::filesystem::path(home) / ".local" / "share" / "quiver";
    } else {
        dir = std::filesystem::current_path() / "quiver-data";
    }
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

std::string DataDirProblem(const std::string& chosen) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(chosen, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        return chosen + " is not a folder";
    }
    return {};
}

}  // namespace quiver::app
