/*
 * Plays a range of levels without a window and prints one line for each. Parsing fills a shared
 * options object, and the command's callback hands it to RunAutoplay, which calls PlayLevel once
 * per level. Each level resets the program-wide state, builds its own GameSession and drives it
 * through a LevelRun, then settles the settings, the trace and the record in that order. The
 * levels share one data folder, so stored settings carry from one to the next. A scene or file
 * failure ends the run at once, while a lost level only affects the exit code.
 */
#include "app/autoplay_command.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "app/autoplay/level_run.h"
#include "app/data_dir.h"
#include "app/game_session.h"
#include "app/headless_run.h"
#include "app/scratch_data_dir.h"
#include "app/whole_number_option.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/platform/headless/trace_writer.h"
#include "game/game_types.h"
#include "game/level/game_manager.h"

namespace quiver::app {
namespace {

constexpr std::string_view kCommand = "autoplay";
// Exit code when a level was played but not won; a settings failure takes precedence over it.
constexpr int kNotWon = 1;

// Both ends of the range are at least 1, with first <= last. An empty trace or record means none
// is written, and an empty dataDir means a scratch folder.
struct AutoplayOptions {
    int first = 1;
    int last = 1;
    int attempts = 3;
    std::uint64_t seed = 1;
    std::string trace;
    std::string record;
    std::string dataDir;
    std::string assetsDir;
};

/// With several levels, each gets its own file: "run.txt" becomes "run-7.txt".
std::filesystem::path PerLevel(const std::string& path, const AutoplayOptions& options, int level) {
    std::filesystem::path file(path);
    // A range such as 5-5 counts as one level and keeps the name as given.
    if (options.first == options.last) {
        return file;
    }
    // Only the last path component changes: for level 3 of a range, "logs/run.txt" gives
    // "logs/run-3.txt".
    return file.replace_filename(
        fmt::format("{}-{}{}", file.stem().string(), level, file.extension().string()));
}

/// The seed a level of the run plays with: the first level takes --seed, each next one the next
/// seed, so that the random layouts of a range differ.
std::uint64_t LevelSeed(const AutoplayOptions& options, int level) {
    // With --levels 5-8 and --seed 10, level 7 plays with seed 12, so playing it alone takes
    // --seed 12. The sum is unsigned and wraps to 0 past the largest seed.
    return options.seed + static_cast<std::uint64_t>(level - options.first);
}

// Has to run before the GameSession is built, because that constructor sets the screen size and
// safe insets on the same Input.
void ResetProgramState() {
    // Every level starts as a fresh program would, so `quiver sim` can replay its record.
    engine::Time::Reset();
    engine::Input::Reset();
    game::ResetSharedState();
}

/// Writes the record of a level; empty when it reached the file whole, else why not.
std::string WriteRecord(const std::filesystem::path& file, const AutoplayOptions& options,
                        const LevelOutcome& outcome, const std::vector<std::string>& script) {
    // Cleared so that a code left by some earlier call is not reported as the reason here.
    errno = 0;
    std::ofstream out(file, std::ios::trunc);
    // The header carries the level, its own seed and the tick count, which a replay needs besides
    // the input lines.
    out << fmt::format(
        "# quiver autoplay, {}\n"
        "# replay: quiver prefs --data-dir DIR set ShootLevel {}\n"
        "#         quiver sim --scene GamePlay --data-dir DIR --seed {} --frames {} --input {}\n",
        Describe(outcome), outcome.level, LevelSeed(options, outcome.level), outcome.ticks,
        file.string());
    for (const std::string& line : script) {
        out << line << "\n";
    }
    // A full disk often shows only when the last bytes go out.
    out.close();
    // Stream failures stick, so this one check covers opening, every write and the close.
    if (!out.fail()) {
        return {};
    }
    // The stream itself gives no reason; errno may, and a plain phrase stands in when it is still
    // 0.
    return errno != 0 ? std::generic_category().message(errno) : "the write failed";
}

/// What one level gave: its outcome, and whether the settings it changed reached the file.
struct PlayedLevel {
    LevelOutcome outcome;
    bool settingsKept = true;
};

/// Plays one level in a session of its own; nothing when the scene or a file fails.
std::optional<PlayedLevel> PlayLevel(const AutoplayOptions& options, const std::string& dataDir,
                                     int level) {
    // State is reset first, then the session opens the settings, then the level number is set, and
    // only then is the scene loaded.
    ResetProgramState();
    SessionOptions session;
    session.scene = "GamePlay";
    session.seed = LevelSeed(options, level);
    // Without this flag the session would seed from the clock and the level could not be repeated.
    session.seedGiven = true;
    session.dataDir = dataDir;
    session.assetsDir = options.assetsDir;
    session.noAnalytics = true;
    // Declared before the session and the trace writer, so on an early return it is destroyed
    // after both and the writer never outlives its stream.
    std::ofstream traceFile;
    if (!options.trace.empty()) {
        traceFile.open(PerLevel(options.trace, options, level), std::ios::binary | std::ios::trunc);
        // Checked before the session is built, so a bad path costs no play time.
        if (!traceFile) {
            Complain(kCommand, "cannot write the trace " + options.trace);
            return std::nullopt;
        }
    }
    GameSession game(session);
    game::GameManager::SetLevelno(level);
    std::optional<engine::TraceWriter> trace;
    if (traceFile.is_open()) {
        trace.emplace(traceFile);
    }
    if (!LoadFirstScene(kCommand, game)) {
        return std::nullopt;
    }
    LevelRun run(game.engine(), options.attempts, trace ? &*trace : nullptr);
    const LevelOutcome outcome = run.Play(level);
    // Asked while the session is alive, since its destructor closes the settings. The answer is
    // carried in the result, so the trace and record are still finished when saving failed.
    const bool settingsKept = SettingsKept(kCommand, game);
    trace.reset();  // stops listening and flushes
    if (traceFile.is_open()) {
        traceFile.close();
        // A full disk often shows only when the last bytes are flushed.
        if (traceFile.fail()) {
            Complain(kCommand, "could not write the whole trace to " + options.trace);
            return std::nullopt;
        }
    }
    if (!options.record.empty()) {
        const std::filesystem::path file = PerLevel(options.record, options, level);
        if (const std::string why = WriteRecord(file, options, outcome, run.script());
            !why.empty()) {
            Complain(kCommand, "cannot write the record " + file.string() + " (" + why + ")");
            return std::nullopt;
        }
    }
    // A lost level also returns a value, with outcome.won false; nullopt is kept for failures that
    // stop the whole run.
    return PlayedLevel{outcome, settingsKept};
}

int RunAutoplay(const AutoplayOptions& options) {
    // Lives until the last level is done, as every level may be using its folder.
    ScratchDataDir scratch("autoplay");
    const std::string dataDir = options.dataDir.empty() ? scratch.path() : options.dataDir;
    if (dataDir.empty()) {
        Complain(kCommand, "cannot make a scratch data folder; give --data-dir");
        return kBadInput;
    }
    int exitCode = 0;
    // Counted wider than a level so that a range ending at the top level ends.
    for (std::int64_t level = options.first; level <= options.last; ++level) {
        const std::optional<PlayedLevel> played =
            PlayLevel(options, dataDir, static_cast<int>(level));
        if (!played) {
            // The remaining levels are skipped, and this code replaces whatever earlier levels had
            // set.
            return kBadInput;
        }
        std::printf("%s\n", Describe(played->outcome).c_str());
        // Flushed per level so that a reader of a pipe or file sees each result as it comes.
        std::fflush(stdout);
        if (!played->settingsKept) {
            // Overrides an earlier loss, and a later loss cannot override it: a loss, then a
            // settings failure, then another loss ends with kSettingsNotSaved.
            exitCode = kSettingsNotSaved;
        } else if (!played->outcome.won && exitCode == 0) {
            exitCode = kNotWon;
        }
    }
    return exitCode;
}

// Changes the options only when both halves are accepted, so a refused text leaves the earlier
// range in place.
bool ParseRange(const std::string& text, AutoplayOptions& options) {
    const std::size_t dash = text.find('-');
    int first = 0;
    int last = 0;
    constexpr int kTop = std::numeric_limits<int>::max();
    // The order of the tests matters: the first number is the lower bound for the second, so "3-7"
    // is accepted and "7-3" is not.
    if (dash == std::string::npos ||
        !ParseWholeNumber(std::string_view(text).substr(0, dash), 1, kTop, first) ||
        !ParseWholeNumber(std::string_view(text).substr(dash + 1), first, kTop, last)) {
        return false;
    }
    options.first = first;
    options.last = last;
    return true;
}

}  // namespace

void AddAutoplayCommand(CLI::App& app, int& exitCode) {
    // Shared because the callbacks run during parsing, after this function has returned. The final
    // callback's copy also keeps alive the fields that add_option binds by reference.
    auto options = std::make_shared<AutoplayOptions>();
    CLI::App* command = app.add_subcommand(
        "autoplay", "Play levels headless with the automatic player; one line per level");
    constexpr int kTopLevel = std::numeric_limits<int>::max();
    // A single level is stored as a range with equal ends, so the run needs no separate case. It
    // cannot be combined with --levels, as both write the same two fields.
    CLI::Option* single = AddWholeNumberOption<int>(
        *command, "--level", 1, kTopLevel, "a level number",
        [options](int level) { options->first = options->last = level; }, "the level to play");
    command
        ->add_option_function<std::string>(
            "--levels",
            [options](const std::string& text) {
                if (!ParseRange(text, *options)) {
                    // Thrown during parsing, so CLI11 reports a usage error and the run never
                    // starts.
                    throw CLI::ValidationError("--levels", "expected A-B with 1 <= A <= B");
                }
            },
            "the levels to play, A-B")
        ->excludes(single);
    AddWholeNumberOption<int>(
        *command, "--attempts", 1, std::numeric_limits<int>::max(), "a whole number of attempts",
        [options](int attempts) { options->attempts = attempts; },
        "attempts per level before it is lost")
        ->default_str(std::to_string(options->attempts));
    AddWholeNumberOption<std::uint64_t>(
        *command, "--seed", 0, std::numeric_limits<std::uint64_t>::max(), "a whole number",
        [options](std::uint64_t seed) { options->seed = seed; },
        "seed of the engine's random generator; each next level takes the next")
        ->default_str(std::to_string(options->seed));
    command->add_option("--trace", options->trace,
                        "trace file of JSON lines, as quiver sim writes it");
    command->add_option("--record", options->record,
                        "input script of what the player did, replayable with quiver sim");
    command
        ->add_option("--data-dir", options->dataDir,
                     "folder of stored settings (default: a scratch folder)")
        ->check(DataDirProblem, "FOLDER");
    command->add_option("--assets", options->assetsDir,
                        "assets folder (default: $QUIVER_ASSETS, else the source tree's)");
    // exitCode is held by reference and must outlive the parse.
    command->callback([options, &exitCode] { exitCode = RunAutoplay(*options); });
}

}  // namespace quiver::app
