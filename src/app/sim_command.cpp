#include "app/sim_command.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/back_key.h"
#include "app/data_dir.h"
#include "app/game_session.h"
#include "app/headless_run.h"
#include "app/scratch_data_dir.h"
#include "app/session_recording.h"
#include "engine/platform/headless/headless_runner.h"
#include "engine/platform/headless/input_script.h"
#include "engine/platform/headless/trace_writer.h"

namespace quiver::app {
namespace {

constexpr std::string_view kCommand = "sim";

struct SimOptions {
    SessionOptions session;
    std::int64_t frames = 600;
    bool framesGiven = false;
    std::string input;
    std::string trace;
    std::string replay;
};

/// Sets up a replay of the recording `options.replay`: its start replaces the session's, its
/// input the script, and unless --frames says otherwise it runs as long as it was played. The
/// stored settings it starts from go into the data folder (a scratch one when none is given).
bool PrepareReplay(SimOptions& options, engine::InputScript& script,
                   const std::string& scratchDir) {
    Recording recording;
    try {
        recording = LoadRecording(options.replay);
    } catch (const engine::InputScriptError& error) {
        Complain(kCommand, error.what());
        return false;
    }
    SessionOptions& session = options.session;
    const std::string dataDir = session.dataDir.empty() ? scratchDir : session.dataDir;
    if (dataDir.empty()) {
        Complain(kCommand, "cannot make a scratch data folder; give --data-dir");
        return false;
    }
    const std::string assetsDir = session.assetsDir;
    const bool verbose = session.verbose;
    session = recording.session;
    session.dataDir = dataDir;
    session.assetsDir = assetsDir;
    session.verbose = verbose;
    if (!options.framesGiven) {
        options.frames = recording.frames;
    }
    script = std::move(recording.input);
    return SeedStoredSettings(ResolveDataDir(dataDir), recording.prefs);
}

int RunSim(SimOptions options) {
    engine::InputScript script;
    // Made only for a replay without --data-dir.
    std::optional<ScratchDataDir> scratch;
    if (!options.replay.empty() && options.session.dataDir.empty()) {
        scratch.emplace("replay");
    }
    if (!options.replay.empty() &&
        !PrepareReplay(options, script, scratch ? scratch->path() : "")) {
        return kBadInput;
    }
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
    const bool scripted = !options.input.empty() || !options.replay.empty();
    engine::HeadlessRunner runner(session.engine(), scripted ? &script : nullptr,
                                  trace ? &*trace : nullptr, BackKey(options.session));
    runner.Run(options.frames);
    const bool settingsKept = SettingsKept(kCommand, session);
    trace.reset();  // stops listening and flushes
    // Nothing reads the scene from here on, and nothing of it is written as it goes.
    session.engine().KeepSceneUntilExit();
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
    CLI::Option* replay = command->add_option(
        "--replay", options->replay,
        "a recording of quiver play --record, played from its start to its end (its scene, "
        "seed, screen, safe area and stored settings; --data-dir, when given, must have none)");
    for (const char* fixed :
         {"--input", "--scene", "--seed", "--screen", "--safe-area", "--no-analytics"}) {
        replay->excludes(command->get_option(fixed));
    }
    command->callback([options, &exitCode, command] {
        options->framesGiven = command->count("--frames") > 0;
        exitCode = RunSim(*options);
    });
}

}  // namespace quiver::app
