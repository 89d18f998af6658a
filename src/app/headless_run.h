#pragma once

#include <string>
#include <string_view>

#include "app/game_session.h"
#include "engine/platform/headless/input_script.h"

namespace quiver::app {

/// Exit code of a headless command whose input (script, scene, output file) is unusable.
constexpr int kBadInput = 2;

/// Prints "quiver COMMAND: MESSAGE" on stderr.
void Complain(std::string_view command, const std::string& message);

/// Reads the input script at `path` into `script`; no path leaves it empty. False, after
/// complaining, when the script cannot be read.
bool LoadInputScript(std::string_view command, const std::string& path,
                     engine::InputScript& script);

/// Loads the session's first scene; false, after complaining, when it cannot be loaded.
bool LoadFirstScene(std::string_view command, GameSession& session);

}  // namespace quiver::app
