#pragma once

#include <CLI/CLI.hpp>

namespace quiver::app {

/// Adds the "prefs" subcommand; its run sets `exitCode`.
void AddPrefsCommand(CLI::App& app, int& exitCode);

}  // namespace quiver::app
