// The headless commands alone, for Node: the same runs and traces as the desktop program's.
#include <cstdio>

#include <CLI/CLI.hpp>

#include "app/autoplay_command.h"
#include "app/headless_run.h"
#include "app/prefs_command.h"
#include "app/sim_command.h"

// The chosen subcommand runs inside app.parse, through its callback, so `exitCode` already holds
// that run's status when parse returns.
int main(int argc, char** argv) {
    CLI::App app{"Quiver's headless simulation"};
    app.require_subcommand(1);
    int exitCode = 0;
    quiver::app::AddSimCommand(app, exitCode);
    quiver::app::AddPrefsCommand(app, exitCode);
    quiver::app::AddAutoplayCommand(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& help) {
        // CLI::Success derives from CLI::ParseError, so it must be caught first; otherwise --help
        // would be reported as bad input.
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "quiver: %s (quiver --help lists the options)\n", error.what());
        return quiver::app::kBadInput;
    }
    return exitCode;
}
