/*
 * Chooses and creates the folder for stored data, and checks a folder given on the command line.
 * The check only looks at the path; resolving it is what creates it, missing parents included.
 */
#include "app/data_dir.h"

#include <cstdlib>

namespace quiver::app {

std::filesystem::path ResolveDataDir(const std::string& chosen, std::string* problem) {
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
    std::error_code error;
    // The error_code form does not throw, and the path is returned even on failure, so `problem`
    // is the caller's only notice.
    std::filesystem::create_directories(dir, error);
    if (error && problem != nullptr) {
        *problem = "cannot make the data folder " + dir.string() + " (" + error.message() + ")";
    }
    return dir;
}

std::string DataDirProblem(const std::string& chosen) {
    if (chosen.empty()) {
        return "the data folder is empty; leave out --data-dir for the default one";
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(chosen, error);
    // A path that does not exist yet passes, since it can still be created.
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        return chosen + " is not a folder";
    }
    return {};
}

}  // namespace quiver::app
