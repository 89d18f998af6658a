#pragma once

#include <filesystem>
#include <string>

namespace quiver::app {

/// The folder for stored settings and event logs: `chosen` when given, else
/// $XDG_DATA_HOME/quiver, else ~/.local/share/quiver. Made when missing; when it cannot be,
/// `problem` (if given) says which folder and why, and the run keeps its settings in memory.
std::filesystem::path ResolveDataDir(const std::string& chosen, std::string* problem = nullptr);

/// For checking --data-dir: empty when `chosen` is a folder or can become one, else why not.
std::string DataDirProblem(const std::string& chosen);

}  // namespace quiver::app
