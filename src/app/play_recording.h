#pragma once

#include <filesystem>

#include "app/session_options.h"
#include "engine/platform/headless/input_recorder.h"

namespace quiver::app {

/// `quiver play --record FILE`: the session's start (scene, seed, screen, safe area, analytics
/// choice and the stored settings as they were before the game opened them) and then, while it
/// lives, everything the player feeds to Input, back presses included. `quiver sim --replay
/// FILE` plays it again to the same end.
class PlayRecording {
  public:
    /// Reads the stored settings of the session's data folder and starts `file`; the session's
    /// seed must be given. Throws std::runtime_error when the file cannot be made.
    PlayRecording(const std::filesystem::path& file, const SessionOptions& session);
    ~PlayRecording();
    PlayRecording(const PlayRecording&) = delete;
    PlayRecording& operator=(const PlayRecording&) = delete;

    /// Starts hearing what is fed to Input.
    void Listen();
    void BackPressed() { recorder_.BackPressed(); }
    /// Sends what has gathered so far to the file.
    void Flush() { recorder_.Flush(); }
    /// Stops hearing and ends the file with the ticks run; false when it is incomplete on disk.
    bool Finish();

    const std::filesystem::path& file() const { return recorder_.file(); }

  private:
    engine::InputRecorder recorder_;
};

}  // namespace quiver::app
