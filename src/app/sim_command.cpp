#include "app/sim_command.h"

#include <cstdio>

namespace quiver::app {

void AddSimCommand(CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand("sim", "not available yet");
    command->callback([&exitCode] {
        std::fprintf(stderr, "quiver sim: not available yet in this build\n");
        exitCode = 3;
    });
}

}  // namespace quiver::app
