// A headless-only build has no window, GL or fonts: play and shot stay on the command line so
// that scripts get a plain answer instead of "unknown subcommand".
#include <cstdio>

#include "app/headless_run.h"
#include "app/play_command.h"
#include "app/shot_command.h"

namespace quiver::app {
namespace {

int SayNotInThisBuild(const char* command) {
    std::fprintf(stderr,
                 "quiver %s: not in this build (it was built headless only; sim, autoplay and "
                 "prefs are)\n",
                 command);
    return kBadInput;
}

void AddAbsentCommand(CLI::App& app, int& exitCode, const char* name, const char* description) {
    CLI::App* command = app.add_subcommand(name, description);
    // Whatever options follow, the answer is the same.
    command->allow_extras();
    command->callback([&exitCode, name] { exitCode = SayNotInThisBuild(name); });
}

}  // namespace

void AddPlayCommand(CLI::App& app, int& exitCode) {
    AddAbsentCommand(app, exitCode, "play", "The game in a window (not in this build)");
}

void AddShotCommand(CLI::App& app, int& exitCode) {
    AddAbsentCommand(app, exitCode, "shot", "Render offscreen to PNG (not in this build)");
}

int RunDefaultPlay() {
    return SayNotInThisBuild("play");
}

}  // namespace quiver::app
