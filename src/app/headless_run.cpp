/*
 * Helpers shared by the commands that run without a window. Failures are printed to stderr under
 * the command's name and returned as false, leaving the exit code to the caller.
 */
#include "app/headless_run.h"

#include <cstdio>
#include <exception>

#include <fmt/format.h>

#include "app/whole_number_option.h"
#include "engine/data/prefs.h"

namespace quiver::app {

// `frames` is written during parsing, so it must outlive the command; its value at this call is
// the default shown in the help.
void AddFramesOption(CLI::App& command, std::int64_t& frames, const std::string& description) {
    AddWholeNumberOption<std::int64_t>(
        command, "--frames", 0, kMaxFrames, "a whole number of ticks",
        [&frames](std::int64_t value) { frames = value; }, description)
        ->default_str(std::to_string(frames));
}

void Complain(std::string_view command, const std::string& message) {
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "quiver %.*s: %s\n", static_cast<int>(command.size()), command.data(),
                 message.c_str());
}

bool LoadInputScript(std::string_view command, const std::string& path,
                     engine::InputScript& script) {
    // No path means no script was asked for: `script` stays as it was and that counts as success.
    if (path.empty()) {
        return true;
    }
    try {
        script = engine::InputScript::Load(path);
    } catch (const engine::InputScriptError& error) {
        Complain(command, error.what());
        return false;
    }
    return true;
}

bool SettingsKept(std::string_view command, const GameSession& session) {
    using engine::Prefs;
    // Tries once more to save before counting, so only changes that still fail are reported.
    Prefs::SaveUnsaved();
    const std::size_t unsaved = Prefs::UnsavedCount();
    // Both tests are needed: a file that takes no writes is a failure even with nothing waiting to
    // be saved.
    if (unsaved == 0 && Prefs::KeepsChanges()) {
        return true;
    }
    // Printed first because a folder that could not be made explains the message that follows.
    if (!session.dataDirProblem().empty()) {
        Complain(command, session.dataDirProblem());
    }
    const std::string file = (session.dataDir() / "prefs.sqlite3").string();
    if (unsaved > 0) {
        Complain(command, fmt::format("progress could not be saved to {}: {}, {}; {} setting{} "
                                      "kept only for this run",
                                      file, engine::DescribePrefsFault(Prefs::UnsavedFault()),
                                      Prefs::UnsavedReason(), unsaved, unsaved == 1 ? "" : "s"));
    } else {
        // Nothing was lost yet, but nothing this run changed could have been kept.
        Complain(command,
                 fmt::format("the settings file takes no writes: {}", Prefs::OpenProblem()));
    }
    return false;
}

bool LoadFirstScene(std::string_view command, GameSession& session) {
    try {
        session.LoadFirstScene();
    } catch (const std::exception& error) {
        Complain(command, error.what());
        return false;
    }
    return true;
}

}  // namespace quiver::app
