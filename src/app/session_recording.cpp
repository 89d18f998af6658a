/*
 * Turns a session into text and back. Its starting state and its length are kept as `#!` lines of
 * JSON inside an ordinary input script. LoadRecording uses the same text twice: InputScript::Parse
 * takes the player's input from it, then a walk over the lines hands each directive to
 * ReadDirective, which fills the Recording. SeedStoredSettings afterwards writes the recorded
 * settings into a store that must not exist yet. A malformed directive ends the load with an
 * InputScriptError, while seeding reports failure through its return value.
 */
#include "app/session_recording.h"

#include <cstdio>
#include <limits>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/whole_number_option.h"

namespace quiver::app {
namespace {

using nlohmann::json;

constexpr std::string_view kDirective = "#! ";
constexpr int kFormat = 1;
constexpr const char* kPrefsFile = "prefs.sqlite3";

const char* KindName(engine::PrefsKind kind) {
    return kind == engine::PrefsKind::kInt ? "int" : "text";
}

/// Reads a whole number within [low, high] from `value`; throws json's type error otherwise.
template <typename T>
T WholeNumber(const json& value, T low, T high, const char* what) {
    // The unsigned value is compared with `high` before it is converted to a signed T: 4294967297
    // read as an int would wrap to 1 and pass as a screen width. A number too large for 64 bits is
    // parsed as floating point, so it is refused here too.
    if (!value.is_number_integer() || (value.is_number_unsigned() && std::is_signed_v<T> &&
                                       value.get<std::uint64_t>() > std::uint64_t(high))) {
        throw std::invalid_argument(fmt::format("{} is not a whole number", what));
    }
    const T number = value.get<T>();
    if (number < low || number > high) {
        throw std::invalid_argument(fmt::format("{} is out of range", what));
    }
    return number;
}

// The value stays text for both kinds. An "int" entry is accepted only when its text parses as a
// 32-bit number, which SeedStoredSettings relies on when it calls std::stoi.
engine::PrefsEntry ReadEntry(const json& entry) {
    if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_string() ||
        !entry[2].is_string()) {
        throw std::invalid_argument("a stored setting is not [key, kind, value]");
    }
    engine::PrefsEntry read;
    read.key = entry[0].get<std::string>();
    read.value = entry[2].get<std::string>();
    const std::string kind = entry[1].get<std::string>();
    int number = 0;
    // `number` is only a target for the check. An entry such as ["k", "int", "12x"] fails here,
    // does not match "text" either, and ends in the throw.
    if (kind == "int" && ParseWholeNumber(read.value, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max(), number)) {
        read.kind = engine::PrefsKind::kInt;
    } else if (kind == "text") {
        read.kind = engine::PrefsKind::kText;
    } else {
        throw std::invalid_argument("stored setting " + read.key + " is neither int nor text");
    }
    return read;
}

/// Takes what one `#!` line says into `recording`.
void ReadDirective(const json& line, Recording& recording, bool& ended) {
    if (!line.is_object()) {
        throw std::invalid_argument("expected a JSON object");
    }
    // The two keys are tested independently, so a trailer holding only "frames" returns just
    // below. `ended` records that a count was stated, which a count of 0 alone could not show.
    if (line.contains("frames")) {
        recording.frames = WholeNumber<std::int64_t>(line["frames"], 0, 1'000'000'000, "frames");
        ended = true;
    }
    if (!line.contains("recording")) {
        return;
    }
    // Checked before the other fields are read, since another format need not have them.
    if (line["recording"] != kFormat) {
        throw std::invalid_argument("a recording of another format");
    }
    SessionOptions& session = recording.session;
    // at() throws when a key is missing, and LoadRecording turns that into an error naming the
    // line.
    session.scene = line.at("scene").get<std::string>();
    session.seed = WholeNumber<std::uint64_t>(line.at("seed"), 0,
                                              std::numeric_limits<std::uint64_t>::max(), "seed");
    session.seedGiven = true;
    const json& screen = line.at("screen");
    session.screenWidth = WholeNumber(screen.at(0), 1, 16384, "screen width");
    session.screenHeight = WholeNumber(screen.at(1), 1, 16384, "screen height");
    const json& insets = line.at("safeArea");
    // The order top, bottom, left, right must match the array RecordingHeader writes.
    int* fields[] = {&session.safeInsets.top, &session.safeInsets.bottom, &session.safeInsets.left,
                     &session.safeInsets.right};
    for (std::size_t i = 0; i < 4; ++i) {
        *fields[i] = WholeNumber(insets.at(i), 0, 8192, "safe area");
    }
    session.noAnalytics = line.at("noAnalytics").get<bool>();
    for (const json& entry : line.at("prefs")) {
        recording.prefs.push_back(ReadEntry(entry));
    }
}

}  // namespace

std::string RecordingHeader(const SessionOptions& session,
                            const std::vector<engine::PrefsEntry>& prefs) {
    json stored = json::array();
    for (const engine::PrefsEntry& entry : prefs) {
        stored.push_back({entry.key, KindName(entry.kind), entry.value});
    }
    const json insets = json::array({session.safeInsets.top, session.safeInsets.bottom,
                                     session.safeInsets.left, session.safeInsets.right});
    const json header = {
        {"recording", kFormat}, {"scene", session.scene},
        {"seed", session.seed}, {"screen", {session.screenWidth, session.screenHeight}},
        {"safeArea", insets},   {"noAnalytics", session.noAnalytics},
        {"prefs", stored}};
    // dump() without an indent stays on one line and escapes line breaks inside strings, so a
    // directive never spans two lines, as LoadRecording's line-by-line reading requires.
    return "# A session of quiver play: quiver sim --replay FILE plays it again.\n" +
           std::string(kDirective) + header.dump() + "\n";
}

// The doubled braces are fmt's escapes for literal ones: 600 frames give `#! {"frames":600}`.
std::string RecordingTrailer(std::int64_t frames) {
    return fmt::format("{}{{\"frames\":{}}}\n", kDirective, frames);
}

Recording LoadRecording(const std::filesystem::path& file) {
    const std::string text = engine::InputScript::ReadText(file);
    Recording recording;
    recording.input = engine::InputScript::Parse(text, file.string());
    bool started = false;
    bool ended = false;
    std::size_t number = 0;
    for (std::string_view rest = text; !rest.empty();) {
        // A last line without a newline makes find return npos, which min cuts to the remaining
        // size. For "ab" the line is both characters, and the clamped removal below leaves `rest`
        // empty, ending the loop.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        ++number;
        if (!line.starts_with(kDirective)) {
            continue;
        }
        try {
            const json directive = json::parse(line.substr(kDirective.size()));
            // contains() is false for JSON that is not an object, so such a line passes through
            // here and is refused by ReadDirective.
            started = started || directive.contains("recording");
            ReadDirective(directive, recording, ended);
        } catch (const std::exception& error) {
            throw engine::InputScriptError(fmt::format("{}:{}: not a recording's line: {}",
                                                       file.string(), number, error.what()));
        }
    }
    if (!started) {
        throw engine::InputScriptError(file.string() +
                                       ": not a recording (no header; quiver play --record "
                                       "writes one)");
    }
    // With neither a trailer nor any event, the count stays 0.
    if (!ended && !recording.input.events().empty()) {
        recording.frames = recording.input.events().back().frame;
    }
    return recording;
}

bool SeedStoredSettings(const std::filesystem::path& dataDir,
                        const std::vector<engine::PrefsEntry>& prefs) {
    std::error_code ignored;
    // The error_code overload returns false instead of throwing when the path cannot be examined.
    if (std::filesystem::exists(dataDir / kPrefsFile, ignored)) {
        std::fprintf(stderr,
                     "quiver sim: %s already has stored settings; a replay starts from the "
                     "recording's own, in an empty data folder\n",
                     dataDir.string().c_str());
        return false;
    }
    engine::Prefs::Open(dataDir / kPrefsFile);
    bool written = engine::Prefs::KeepsChanges();
    for (const engine::PrefsEntry& entry : prefs) {
        // Once one write fails, && skips the remaining entries, but the store is still closed
        // below. std::stoi needs numeric text, so int entries must have been checked as ReadEntry
        // does.
        written = written && (entry.kind == engine::PrefsKind::kInt
                                  ? engine::Prefs::SetInt(entry.key, std::stoi(entry.value))
                                  : engine::Prefs::SetString(entry.key, entry.value));
    }
    engine::Prefs::Close();
    if (!written) {
        std::fprintf(stderr, "quiver sim: cannot write the recording's stored settings in %s\n",
                     dataDir.string().c_str());
    }
    return written;
}

}  // namespace quiver::app
