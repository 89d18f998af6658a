#include "app/prefs_command.h"

#include <cstdio>

namespace quiver::app {

void AddPrefsCommand(CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand("prefs", "not available yet");
    command->callback([&exitCode] {
        std::fprintf(stderr, "quiver prefs: not available yet in this build\n");
        exitCode = 3;
    });
}

}  // namespace quiver::app
