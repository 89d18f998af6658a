#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/core/input_listener.h"

namespace quiver::engine {

/// Writes what the player did as an input script: every pointer event, screen size and back
/// press fed to Input, each with the frame of the tick that sees it, so `quiver sim` can play
/// the run again. Listen with Input::SetListener. Lines gather in one fixed block that goes to
/// the file when full, on Flush and on Finish: a tick allocates nothing and seldom writes.
class InputRecorder : public InputListener {
  public:
    /// Makes `file` (replacing one there) and starts it with `header`, lines of `#` comments.
    /// Throws std::runtime_error when the file cannot be made.
    InputRecorder(const std::filesystem::path& file, std::string_view header);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void PointerDown(Vec2 position) override;
    void PointerMoved(Vec2 position) override;
    void PointerUp(Vec2 position) override;
    void ScreenSizeSet(int width, int height) override;
    /// The phone's back key, handled before the next tick.
    void BackPressed();

    /// Sends what has gathered to the file, so a copy taken now has it all.
    void Flush();
    /// Ends the file with `trailer` (lines of `#` comments) and closes it; false when any byte
    /// did not reach the disk. Later events are dropped.
    bool Finish(std::string_view trailer);

    const std::filesystem::path& file() const { return path_; }

  private:
    void WritePointer(const char* action, Vec2 position);
    void Append(std::string_view text);

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::array<char, 1 << 16> block_{};
    std::size_t used_ = 0;
};

}  // namespace quiver::engine
