#pragma once

#include <cstdint>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/input.h"

namespace quiver::app {

/// What every command that runs the game needs: which scene, which seed, where the data and
/// assets are, the screen size and its safe area, and whether the log goes to stderr.
struct SessionOptions {
    std::string scene = "Menu";
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string assetsDir;
    int screenWidth = 1080;
    int screenHeight = 1920;
    engine::ScreenInsets safeInsets;
    bool verbose = false;
    bool noAnalytics = false;
};

/// Adds --scene, --seed, --data-dir, --assets, --screen, --safe-area, --verbose and
/// --no-analytics to `command`.
void AddSessionOptions(CLI::App& command, SessionOptions& options);

}  // namespace quiver::app
