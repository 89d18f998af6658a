#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/types.h"

namespace quiver::engine {

/// An input script that cannot be read; the message names the script and the line.
class InputScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Input for a headless run, one event a line: `FRAME down|move|up X Y` (screen pixels, origin
/// bottom-left), `FRAME back` (the phone's back key, Escape on a desktop) or `FRAME screen W H`
/// (the screen became W x H pixels, as a window resized), frames counted from 1; `#` starts a
/// comment, blank lines are skipped. Events of one frame keep their order in the file.
class InputScript {
  public:
    enum class Action { kDown, kMove, kUp, kBack, kScreen };
    struct Event {
        std::int64_t frame;
        Action action;
        Vec2 position;
    };

    /// Scripts longer than this are refused: a recorded hour of play is well under it.
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;
    /// Pixels either side of the origin beyond which a coordinate is refused.
    static constexpr float kMaxCoordinate = 100000.0f;
    /// The widest or tallest screen a script may set, in pixels.
    static constexpr int kMaxScreenSide = 16384;

    InputScript() = default;
    /// Throws InputScriptError naming `source` and the line.
    static InputScript Parse(std::string_view text, std::string_view source);
    /// Reads a plain file of at most kMaxBytes; throws InputScriptError otherwise.
    static InputScript Load(const std::filesystem::path& file);
    /// The whole text of a plain file of at most kMaxBytes; throws InputScriptError otherwise.
    static std::string ReadText(const std::filesystem::path& file);

    /// Answers a back press; false when the game should quit.
    using BackAction = std::function<bool()>;

    /// Queues into Input every pointer event written for `frame` (and any earlier one not yet
    /// queued), sets the screen sizes written for it, and hands each back press to `back` (none:
    /// ignored); call just before tick `frame`. False once a back press said to quit; the events
    /// after it stay queued.
    bool QueueFrame(std::int64_t frame, const BackAction& back = {});

    const std::vector<Event>& events() const { return events_; }

  private:
    static Event ParseLine(std::string_view line, std::string_view source, std::size_t number);
    /// Reads what follows the action word into `event`; false when it does not fit the action.
    static bool ParseOperands(std::string_view& rest, Event& event);

    std::vector<Event> events_;
    std::size_t next_ = 0;
};

}  // namespace quiver::engine
