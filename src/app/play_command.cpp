#include "app/play_command.h"

#include <cstdio>

namespace quiver::app {

void AddPlayCommand(CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand("play", "not available yet");
    command->callback([&exitCode] {
        std::fprintf(stderr, "quiver play: not available yet in this build\n");
        exitCode = 3;
    });
}

}  // namespace quiver::app

namespace quiver::app {

int RunDefaultPlay() {
    std::fprintf(stderr, "quiver play: not available yet in this build\n");
    return 3;
}

}  // namespace quiver::app
