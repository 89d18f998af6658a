/*
 * Turns the text of an input script into events sorted by frame, then feeds them to Input as the
 * run reaches their frames. Load gets the text from ReadText and gives it to Parse, which cuts it
 * into lines for ParseLine. The small parsers at the top report a bad word by returning false, so
 * ParseLine alone builds the error for a malformed line. QueueFrame walks the sorted list with
 * next_, which only moves forward, so each event is handed out once.
 */
#include "engine/platform/headless/input_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>

#include <fmt/format.h>

#include "engine/core/input.h"
#include "engine/core/quoted_input.h"

namespace quiver::engine {
namespace {

constexpr std::string_view kSpace = " \t\r";

/// Splits off the next word of `rest`; empty when none is left.
std::string_view NextWord(std::string_view& rest) {
    const std::size_t start = rest.find_first_not_of(kSpace);
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    // The last word has no space after it, so find_first_of gives npos; clamping to the size makes
    // the word run to the end and keeps remove_prefix in range. From "12 back" this takes "12" and
    // leaves " back".
    const std::size_t end = std::min(rest.find_first_of(kSpace), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// The whole word must be a number: for "12x" from_chars stops at the x, so stop differs from end
// and the word is refused.
template <typename T>
bool ParseNumber(std::string_view word, T& value) {
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also reads "inf" and "nan" as floats, and neither may get through as a
        // coordinate.
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return error == std::errc() && stop == end;
}

bool ParseScreenSide(std::string_view word, float& value) {
    int side = 0;
    // Read as an int, so "800.5" is refused. Whole numbers up to kMaxScreenSide fit a float
    // exactly, so the cast back to int in QueueFrame loses nothing.
    if (!ParseNumber(word, side) || side < 1 || side > InputScript::kMaxScreenSide) {
        return false;
    }
    value = static_cast<float>(side);
    return true;
}

// Far outside any screen a pointer is a mistake, and squaring such a value overflows a float.
bool ParseCoordinate(std::string_view word, float& value) {
    return ParseNumber(word, value) && std::fabs(value) <= InputScript::kMaxCoordinate;
}

bool ParseAction(std::string_view word, InputScript::Action& action) {
    if (word == "down") {
        action = InputScript::Action::kDown;
    } else if (word == "move") {
        action = InputScript::Action::kMove;
    } else if (word == "up") {
        action = InputScript::Action::kUp;
    } else if (word == "back") {
        action = InputScript::Action::kBack;
    } else if (word == "screen") {
        action = InputScript::Action::kScreen;
    } else {
        return false;
    }
    return true;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view source) {
    InputScript script;
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Steps over the newline too; a last line without one has end equal to the size, and the
        // clamp keeps the prefix within the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Blank and comment lines count as well, so the number in an error matches the line in the
        // file.
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(kSpace) == std::string_view::npos) {
            continue;
        }
        script.events_.push_back(ParseLine(line, source, number));
    }
    // A script may be written out of frame order; same-frame events keep theirs.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    return Parse(ReadText(file), file.string());
}

std::string InputScript::ReadText(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // A missing file passes this test and is left to the open below, which reports it.
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // A device never ends, a pipe may block forever, a folder reads as no input at all.
        throw InputScriptError(file.string() + ": the input script is not a plain file");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw InputScriptError(file.string() + ": cannot open the input script");
    }
    std::string text;
    std::array<char, 1 << 16> chunk;
    // The last read usually comes up short and sets the stream's fail state, though it did deliver
    // bytes; gcount lets them be appended before the loop ends.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        // Checked after each chunk, so an oversized file is given up at most one chunk past the
        // limit instead of being read whole.
        if (text.size() > kMaxBytes) {
            throw InputScriptError(file.string() + ": the input script is larger than " +
                                   std::to_string(kMaxBytes) + " bytes");
        }
    }
    return text;
}

InputScript::Event InputScript::ParseLine(std::string_view line, std::string_view source,
                                          std::size_t number) {
    std::string_view rest = line;
    // Zeroed because a failed from_chars leaves its target untouched, and ParseNumber still tests
    // a float target with isfinite.
    Event event{};
    // The order matters: each NextWord eats one word of rest, and ParseOperands needs the action
    // already set. "5 down 10 20" gives frame 5, kDown and position 10, 20; "5 back 3" fails on
    // the leftover "3".
    const bool valid = ParseNumber(NextWord(rest), event.frame) && event.frame >= 1 &&
                       ParseAction(NextWord(rest), event.action) && ParseOperands(rest, event) &&
                       NextWord(rest).empty();
    if (!valid) {
        throw InputScriptError(fmt::format(
            "{}:{}: expected \"FRAME down|move|up X Y\" with FRAME from 1 and X, Y from {} to {}, "
            "or \"FRAME back\", or \"FRAME screen W H\" with W, H from 1 to {}, got {}",
            source, number, -kMaxCoordinate, kMaxCoordinate, kMaxScreenSide,
            QuoteInput(line.substr(0, line.find_last_not_of(kSpace) + 1))));
    }
    return event;
}

bool InputScript::ParseOperands(std::string_view& rest, Event& event) {
    switch (event.action) {
        case Action::kBack:
            return true;
        case Action::kScreen:
            // A screen event has no field of its own for the size: the width travels in position.x
            // and the height in position.y.
            return ParseScreenSide(NextWord(rest), event.position.x) &&
                   ParseScreenSide(NextWord(rest), event.position.y);
        default:
            return ParseCoordinate(NextWord(rest), event.position.x) &&
                   ParseCoordinate(NextWord(rest), event.position.y);
    }
}

bool InputScript::QueueFrame(std::int64_t frame, const BackAction& back) {
    // With events at frames 1, 3 and 3, a call for frame 1 hands out the first, a call for 2
    // nothing, and a call for 3 the other two in file order.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        // next_ moves on before the event is acted on, so a back press that ends the run is used
        // up and a later call starts with the event after it.
        const Event& event = events_[next_++];
        switch (event.action) {
            case Action::kDown:
                Input::QueueDown(event.position);
                break;
            case Action::kMove:
                Input::QueueMove(event.position);
                break;
            case Action::kUp:
                Input::QueueUp(event.position);
                break;
            case Action::kBack:
                if (back && !back()) {
                    return false;
                }
                break;
            case Action::kScreen:
                Input::SetScreenSize(static_cast<int>(event.position.x),
                                     static_cast<int>(event.position.y));
                break;
        }
    }
    return true;
}

}  // namespace quiver::engine
