#pragma once

#include <filesystem>
#include <string>

namespace quiver::app {

/// The game's assets folder: `chosen` when given, else $QUIVER_ASSETS, else the folder this
/// binary was built against.
std::filesystem::path ResolveAssetsDir(const std::string& chosen);

}  // namespace quiver::app
