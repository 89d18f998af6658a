#include "app/shot_command.h"

#include <cstdio>

namespace quiver::app {

void AddShotCommand(CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand("shot", "not available yet");
    command->callback([&exitCode] {
        std::fprintf(stderr, "quiver shot: not available yet in this build\n");
        exitCode = 3;
    });
}

}  // namespace quiver::app
