#pragma once

#include <CLI/CLI.hpp>

namespace quiver::app {

/// Adds the "sim" subcommand; its run sets `exitCode`.
void AddSimCommand(CLI::App& app, int& exitCode);

}  // namespace quiver::app
