/*
 * Declares the options that describe a session and writes their parsed values into a
 * SessionOptions. Sizes and insets arrive as text, are split here and checked number by number,
 * and reach the options only when the whole text is valid. A bad text throws CLI::ValidationError,
 * which surfaces from the parse call.
 */
#include "app/session_options.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "app/data_dir.h"
#include "app/whole_number_option.h"

namespace quiver::app {
namespace {

bool ParsePositive(std::string_view text, int& value) {
    return ParseWholeNumber(text, 1, std::numeric_limits<int>::max(), value);
}

/// "WxH" in pixels, both positive.
void ParseScreen(const std::string& text, SessionOptions& options) {
    const std::size_t x = text.find('x');
    int width = 0;
    int height = 0;
    // The npos test must come first, since the substr calls rely on a real position. For
    // "1080x1920" x is 4, which leaves "1080" and "1920".
    if (x == std::string::npos || !ParsePositive(std::string_view(text).substr(0, x), width) ||
        !ParsePositive(std::string_view(text).substr(x + 1), height)) {
        throw CLI::ValidationError("--screen", "expected WxH in pixels, e.g. 1080x1920");
    }
    options.screenWidth = width;
    options.screenHeight = height;
}

bool ParseInset(std::string_view text, int& value) {
    return ParseWholeNumber(text, 0, 8192, value);
}

/// "TOP,BOTTOM" or "TOP,BOTTOM,LEFT,RIGHT" in pixels, none negative.
void ParseSafeArea(const std::string& text, SessionOptions& options) {
    std::vector<std::string_view> parts;
    std::string_view rest = text;
    // Each turn cuts off the text before the next comma; what remains after the last comma is
    // added below. "132,102" gives two parts, and a trailing comma gives an extra empty one.
    for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos;) {
        parts.push_back(rest.substr(0, comma));
        rest.remove_prefix(comma + 1);
    }
    parts.push_back(rest);
    engine::ScreenInsets insets;
    // The order must match the order in the option's text. With two parts, left and right keep
    // their initial values.
    int* fields[] = {&insets.top, &insets.bottom, &insets.left, &insets.right};
    bool valid = parts.size() == 2 || parts.size() == 4;
    // A wrong count makes valid false before the loop starts, so i never runs past the four
    // fields.
    for (std::size_t i = 0; valid && i < parts.size(); ++i) {
        valid = ParseInset(parts[i], *fields[i]);
    }
    if (!valid) {
        throw CLI::ValidationError("--safe-area",
                                   "expected TOP,BOTTOM or TOP,BOTTOM,LEFT,RIGHT in pixels, e.g. "
                                   "132,102");
    }
    options.safeInsets = insets;
}

}  // namespace

// The callbacks keep a reference to options, so it must outlive the parsing of the command.
void AddSessionOptions(CLI::App& command, SessionOptions& options) {
    command
        .add_option("--scene", options.scene, "scene name (in <assets>/scenes) or scene file path")
        ->capture_default_str();
    AddWholeNumberOption<std::uint64_t>(
        command, "--seed", 0, std::numeric_limits<std::uint64_t>::max(), "a whole number",
        [&options](std::uint64_t seed) {
            // Zero is an accepted seed, so seedGiven is what tells a chosen seed from none; play
            // picks one from the clock when it is false.
            options.seed = seed;
            options.seedGiven = true;
        },
        "random seed (default: from the clock)");
    command
        .add_option("--data-dir", options.dataDir,
                    "folder of stored settings and event logs (default: XDG data home)")
        ->check(DataDirProblem, "FOLDER");
    command.add_option("--assets", options.assetsDir,
                       "assets folder (default: $QUIVER_ASSETS or the built-in one)");
    command.add_option_function<std::string>(
        "--screen", [&options](const std::string& text) { ParseScreen(text, options); },
        "screen size WxH in pixels (default: 1080x1920)");
    command.add_option_function<std::string>(
        "--safe-area", [&options](const std::string& text) { ParseSafeArea(text, options); },
        "insets of a notch and a home bar in pixels: TOP,BOTTOM[,LEFT,RIGHT] (default: none)");
    command.add_flag("-v,--verbose", options.verbose, "debug log to stderr");
    command.add_flag("--no-analytics", options.noAnalytics,
                     "send no app or design events this run (stored: QuiverAnalyticsOff = 1)");
}

}  // namespace quiver::app
