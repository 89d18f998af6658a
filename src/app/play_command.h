#pragma once

#include <CLI/CLI.hpp>

namespace quiver::app {

/// Adds the "play" subcommand; its run sets `exitCode`.
void AddPlayCommand(CLI::App& app, int& exitCode);

}  // namespace quiver::app

namespace quiver::app {

/// `quiver` with no subcommand: the game in a window with default options.
int RunDefaultPlay();

}  // namespace quiver::app
