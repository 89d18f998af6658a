#include "app/sim_command.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/back_key.h"
#include "app/game_session.h"
#include "app/headless_run.h"
#include "engine/platform/headless/headless_runner.h"
#include "engine/platform/headless/input_script.h"
#include "engine/platform/headless/trace_writer.h"

namespace quiver::app {
namespace {

constexpr std::string_view kCommand = "sim";

struct SimOptions {
    SessionOptions session;
    std::int64_t frames = 600;
    std::string input;
    std::string trace;
};

int RunSim(const SimOptions& options) {
    engine::InputScript script;
    if (!LoadInputScript(kCommand, options.input, script)) {
        return kBadInput;
    }
    std::ofstream traceFile;
    std::ostream* traceOut = nullptr;
    if (options.trace == "-") {
        traceOut = &std::cout;
    } else if (!options.trace.empty()) {
        traceFile.open(options.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            Complain(kCommand, "cannot write the trace " + options.trace);
            return kBadInput;
        }
        traceOut = &traceFile;
    }

    GameSession session(options.session);
    // The trace listens before the first load so that load's log lines are in it.
    std::optional<engine::TraceWriter> trace;
    if (traceOut != nullptr) {
        trace.emplace(*traceOut);
    }
    if (!LoadFirstScene(kCommand, session)) {
        return kBadInput;
    }
    engine::HeadlessRunner runner(session.engine(), options.input.empty() ? nullptr : &script,
                                  trace ? &*trace : nullptr, BackKey(options.session));
    runner.Run(options.frames);
    const bool settingsKept = SettingsKept(kCommand, session);
    trace.reset();  // stops listening and flushes
    if (traceFile.is_open()) {
        traceFile.close();
    }
    // A full disk often shows only when the last bytes are flushed, so this is checked last.
    if (traceOut != nullptr && traceOut->fail()) {
        Complain(kCommand, "could not write the whole trace to " + options.trace);
        return kWriteFailed;
    }
    return settingsKept ? 0 : kSettingsNotSaved;
}

}  // namespace

void AddSimCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<SimOptions>();
    CLI::App* command =
        app.add_subcommand("sim", "Run the game headless for a number of frames, with a trace");
    AddSessionOptions(*command, options->session);
    AddFramesOption(*command, options->frames, "ticks of 1/60 s to run");
    command->add_option("--input", options->input,
                        "input script: FRAME down|move|up X Y or FRAME back a line");
    command->add_option("--trace", options->trace, "trace file of JSON lines; - for stdout");
    command->callback([options, &exitCode] { exitCode = RunSim(*options); });
}

}  // namespace quiver::app
