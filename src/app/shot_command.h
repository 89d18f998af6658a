#pragma once

#include <CLI/CLI.hpp>

namespace quiver::app {

/// Adds the "shot" subcommand; its run sets `exitCode`.
void AddShotCommand(CLI::App& app, int& exitCode);

}  // namespace quiver::app
