#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/session_options.h"
#include "engine/data/prefs.h"
#include "engine/platform/headless/input_script.h"

namespace quiver::app {

/// A recorded session read back: how it started (scene, seed, screen, safe area, analytics
/// choice and every stored setting), what the player did, and how many ticks it ran.
struct Recording {
    SessionOptions session;
    std::vector<engine::PrefsEntry> prefs;
    engine::InputScript input;
    std::int64_t frames = 0;
};

/// The header a recording of `session` starts with (its seed must be given): `#!` lines of
/// JSON, which an input script reads as comments.
std::string RecordingHeader(const SessionOptions& session,
                            const std::vector<engine::PrefsEntry>& prefs);
/// The line a recording ends with once the session has run `frames` ticks.
std::string RecordingTrailer(std::int64_t frames);

/// Reads a recording; without its closing line (the run stopped short) the frames end with its
/// last event. Throws engine::InputScriptError naming the file and line when it is not one.
Recording LoadRecording(const std::filesystem::path& file);

/// Writes `prefs` into the store of `dataDir`; false, after saying why on stderr, when the
/// folder already has stored settings (a replay starts from the recording's alone) or they
/// cannot be written.
bool SeedStoredSettings(const std::filesystem::path& dataDir,
                        const std::vector<engine::PrefsEntry>& prefs);

}  // namespace quiver::app
