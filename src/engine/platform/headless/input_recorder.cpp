#include "engine/platform/headless/input_recorder.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/time.h"

namespace quiver::engine {
namespace {

// The longest line an event makes: a frame, an action and two floats, with room to spare.
constexpr std::size_t kLineRoom = 96;

using Line = std::array<char, kLineRoom>;

/// Formats one line into `line`, without allocating.
template <typename... Args>
std::string_view FormatLine(Line& line, fmt::format_string<Args...> format, Args&&... args) {
    const auto result =
        fmt::format_to_n(line.data(), line.size(), format, std::forward<Args>(args)...);
    return {line.data(), std::min(result.size, line.size())};
}

/// The frame of the tick that samples what is fed now.
std::int64_t NextFrame() {
    return Time::FrameCount() + 1;
}

}  // namespace

InputRecorder::InputRecorder(const std::filesystem::path& file, std::string_view header)
    : path_(file), file_(std::fopen(file.c_str(), "wb")) {
    if (file_ == nullptr) {
        throw std::runtime_error("cannot write the recording " + file.string());
    }
    Append(header);
}

InputRecorder::~InputRecorder() {
    if (file_ != nullptr) {
        Finish({});
    }
}

void InputRecorder::PointerDown(Vec2 position) {
    WritePointer("down", position);
}

void InputRecorder::PointerMoved(Vec2 position) {
    WritePointer("move", position);
}

void InputRecorder::PointerUp(Vec2 position) {
    WritePointer("up", position);
}

void InputRecorder::ScreenSizeSet(int width, int height) {
    Line line;
    Append(FormatLine(line, "{} screen {} {}\n", NextFrame(), width, height));
}

void InputRecorder::BackPressed() {
    Line line;
    Append(FormatLine(line, "{} back\n", NextFrame()));
}

void InputRecorder::WritePointer(const char* action, Vec2 position) {
    // The shortest text that reads back as the same float, so the replay is exact.
    Line line;
    Append(FormatLine(line, "{} {} {} {}\n", NextFrame(), action, position.x, position.y));
}

void InputRecorder::Append(std::string_view text) {
    if (file_ == nullptr) {
        return;
    }
    while (!text.empty()) {
        if (used_ == block_.size()) {
            Flush();
        }
        const std::size_t room = std::min(block_.size() - used_, text.size());
        text.copy(block_.data() + used_, room);
        used_ += room;
        text.remove_prefix(room);
    }
}

void InputRecorder::Flush() {
    if (file_ == nullptr || used_ == 0) {
        return;
    }
    failed_ =
        failed_ || std::fwrite(block_.data(), 1, used_, file_) != used_ || std::fflush(file_) != 0;
    used_ = 0;
}

bool InputRecorder::Finish(std::string_view trailer) {
    if (file_ == nullptr) {
        return !failed_;
    }
    Append(trailer);
    Flush();
    failed_ = std::fclose(file_) != 0 || failed_;
    file_ = nullptr;
    return !failed_;
}

}  // namespace quiver::engine
