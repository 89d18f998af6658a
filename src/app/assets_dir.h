#pragma once

#include <filesystem>
#include <string>

namespace quiver::app {

/// The game's assets folder: `chosen` when given, else $QUIVER_ASSETS, else the folder this
/// binary was built against.
std::filesystem::path ResolveAssetsDir(const std::string& chosen);

/// Whether the assets folder `chosen` resolves to holds the scene `name`.
bool HasScene(const std::string& chosen, const std::string& name);

}  // namespace quiver::app
