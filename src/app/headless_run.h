#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

#include "app/game_session.h"
#include "engine/platform/headless/input_script.h"

namespace quiver::app {

/// Exit code of a headless command whose input (script, scene, output file) is unusable.
constexpr int kBadInput = 2;

/// Exit code of a headless command whose output (trace, picture) did not reach the disk.
constexpr int kWriteFailed = 1;

/// Exit code of a headless command whose stored settings did not all reach the settings file
/// (a full disk, a folder that cannot be made or written): the run went on from memory.
constexpr int kSettingsNotSaved = 3;

/// The longest run --frames accepts: about six months of play at 60 ticks a second.
constexpr std::int64_t kMaxFrames = 1'000'000'000;

/// Adds --frames to `command`: a whole number of ticks from 0 to kMaxFrames.
void AddFramesOption(CLI::App& command, std::int64_t& frames, const std::string& description);

/// Prints "quiver COMMAND: MESSAGE" on stderr.
void Complain(std::string_view command, const std::string& message);

/// Reads the input script at `path` into `script`; no path leaves it empty. False, after
/// complaining, when the script cannot be read.
bool LoadInputScript(std::string_view command, const std::string& path,
                     engine::InputScript& script);

/// At the end of a run: writes the unsaved settings once more; false, after complaining with
/// the file and the reason, when some still did not reach the file or it takes no writes.
bool SettingsKept(std::string_view command, const GameSession& session);

/// Loads the session's first scene; false, after complaining, when it cannot be loaded.
bool LoadFirstScene(std::string_view command, GameSession& session);

}  // namespace quiver::app
