#pragma once

#include <CLI/CLI.hpp>

namespace quiver::app {

/// Adds the "autoplay" subcommand; its run sets `exitCode`.
void AddAutoplayCommand(CLI::App& app, int& exitCode);

}  // namespace quiver::app
