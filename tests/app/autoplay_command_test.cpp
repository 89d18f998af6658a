/*
 * Runs the `autoplay` command through the real binary and checks its output, its record, its
 * effect on the stored level and its refusals. Each test owns a `QuiverCommand`, whose folders
 * hold the settings, records and traces that successive runs hand to one another. The replay test
 * chains three commands this way: autoplay writes a record, `prefs` sets the level, and `sim`
 * plays the record back.
 */
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/quiver_command.h"

namespace {

using quiver::testing::QuiverCommand;
using quiver::testing::QuiverOutcome;

/// The last line of a trace: the tick object of the last tick.
std::string LastLine(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::string last;
    while (std::getline(lines, line)) {
        last = line;
    }
    return last;
}

TEST(AutoplayCommandTest, ItsRecordReplaysInTheSimulatorToTheSameEnd) {
    const QuiverCommand quiver;
    const std::filesystem::path record = quiver.dir() / "run.txt";
    const std::filesystem::path played = quiver.dir() / "played.jsonl";
    const QuiverOutcome run =
        quiver.Run("autoplay --level 2 --seed 3 --record " + QuiverCommand::Quote(record) +
                   " --trace " + QuiverCommand::Quote(played));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // `rfind` with position 0 can match only at the start, so this is a prefix test. It has to be
    // an ASSERT, because the next line cuts off that prefix and parses what follows.
    ASSERT_EQ(run.out.rfind("level 2: won ticks ", 0), 0u) << run.out;
    // `stoi` stops at the first character that is not a digit, so whatever follows the tick count
    // does no harm.
    const int ticks = std::stoi(run.out.substr(std::string("level 2: won ticks ").size()));

    const std::string data = QuiverCommand::Quote(quiver.dataDir());
    // `sim` has no level option in this command line, so the level is chosen through the stored
    // setting in the same data folder that the simulator is given next.
    ASSERT_EQ(quiver.Run("prefs --data-dir " + data + " set ShootLevel 2").exitCode, 0);
    const std::filesystem::path replayed = quiver.dir() / "replayed.jsonl";
    const QuiverOutcome sim =
        quiver.Run("sim --scene GamePlay --no-analytics --seed 3 --data-dir " + data +
                   " --frames " + std::to_string(ticks) + " --input " +
                   QuiverCommand::Quote(record) + " --trace " + QuiverCommand::Quote(replayed));
    ASSERT_EQ(sim.exitCode, 0) << sim.err;
    const std::string end = LastLine(QuiverCommand::ReadAll(replayed));
    EXPECT_NE(end.find(R"("complete":true)"), std::string::npos) << end;
    // The last tick must be the same text in both traces. The simulator therefore gets the same
    // seed and exactly the number of frames that autoplay reported; one frame more or less would
    // compare different ticks.
    EXPECT_EQ(end, LastLine(QuiverCommand::ReadAll(played)));
}

// 2147483647 is the largest 32-bit int, so there is no next level to count up to: the win must
// leave the stored level where it is.
TEST(AutoplayCommandTest, TheTopLevelIsPlayedOnceAndStaysTheStoredLevel) {
    const QuiverCommand quiver;
    const std::string data = QuiverCommand::Quote(quiver.dataDir());
    const QuiverOutcome run = quiver.Run("autoplay --level 2147483647 --seed 1 --data-dir " + data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("level 2147483647: won ", 0), 0u) << run.out;
    // The first newline is also the last character, so the output is exactly one line and the
    // level was reported once.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
    EXPECT_EQ(quiver.Run("prefs --data-dir " + data + " get ShootLevel").out, "2147483647\n");
}

TEST(AutoplayCommandTest, EachLevelOfARangeTakesTheNextSeed) {
    const QuiverCommand quiver;
    const QuiverOutcome range = quiver.Run("autoplay --levels 40-41 --seed 5");
    ASSERT_EQ(range.exitCode, 0) << range.err;
    const QuiverOutcome first = quiver.Run("autoplay --level 40 --seed 5");
    const QuiverOutcome second = quiver.Run("autoplay --level 41 --seed 6");
    // Level 40 runs on seed 5 and level 41 on seed 6, so two single runs joined in that order must
    // print the same as the range.
    EXPECT_EQ(range.out, first.out + second.out);
}

TEST(AutoplayCommandTest, BadRequestsSayWhyAndExitWithTwo) {
    const QuiverCommand quiver;
    struct Case {
        const char* name;
        std::string arguments;
        const char* says;
    };
    // The folders `no/such` are not created here, so a file inside them cannot be opened for
    // writing.
    const std::string nowhere = QuiverCommand::Quote(quiver.dir() / "no" / "such" / "run.txt");
    // The numeric cases sit just outside the accepted range: 0 is one below the lowest level, and
    // 2147483648 is one above the highest. `says` is only a part of the message that must appear,
    // often just the option's name.
    const Case cases[] = {
        {"range backwards", "--levels 5-2", "--levels"},
        {"range beyond the top level", "--levels 1-2147483648", "--levels"},
        {"range with more after it", "--levels 1-2x", "--levels"},
        {"range without an end", "--levels 3-", "--levels"},
        {"both level and range", "--level 3 --levels 1-2", "--level"},
        {"no attempts", "--attempts 0",
         "quiver: --attempts: expected a whole number of attempts from 1 to 2147483647, got \"0\""},
        {"attempts beyond an int", "--attempts 2147483648", "quiver: --attempts: expected"},
        {"level 0", "--level 0",
         "quiver: --level: expected a level number from 1 to 2147483647, got \"0\""},
        {"level beyond an int", "--level 2147483648", "quiver: --level: expected"},
        {"seed below 0", "--level 1 --seed -1", "quiver: --seed: expected a whole number from 0"},
        {"unwritable record", "--level 1 --record " + nowhere, "record"},
        {"unwritable trace", "--level 1 --trace " + nowhere, "trace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QuiverOutcome run = quiver.Run("autoplay " + c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

}  // namespace
