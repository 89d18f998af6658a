/*
 * Sets up the command line, parses it and turns the outcome into the process status. The Add calls
 * take exitCode by reference, and commands such as play and prefs run from callbacks inside
 * app.parse, so their status is already set when parsing returns.
 */
#include <cstdio>

#include <CLI/CLI.hpp>

#include "app/autoplay_command.h"
#include "app/headless_run.h"
#include "app/play_command.h"
#include "app/prefs_command.h"
#include "app/shot_command.h"
#include "app/sim_command.h"

int main(int argc, char** argv) {
    CLI::App app{"Quiver: a one-finger archery action game"};
    app.require_subcommand(0, 1);
    int exitCode = 0;
    quiver::app::AddPlayCommand(app, exitCode);
    quiver::app::AddSimCommand(app, exitCode);
    quiver::app::AddShotCommand(app, exitCode);
    quiver::app::AddPrefsCommand(app, exitCode);
    quiver::app::AddAutoplayCommand(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& help) {
        // CLI::Success derives from ParseError, so this handler must come first; otherwise --help
        // would end as bad input.
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        // Every kind of bad option gets one plain line and the same status.
        std::fprintf(stderr, "quiver: %s (quiver --help lists the options)\n", error.what());
        return quiver::app::kBadInput;
    }
    if (app.get_subcommands().empty()) {
        // No subcommand means play, with its defaults.
        return quiver::app::RunDefaultPlay();
    }
    return exitCode;
}
