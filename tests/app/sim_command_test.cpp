/*
 * Runs the sim command as a separate process and checks its contract with callers: the layout of
 * the trace, identical output for identical input, how scene names are found, and the exit codes.
 * Code 2 stands for input that is refused and code 1 for a trace that could not be written. The
 * tests read the trace from stdout when it is asked for as \"-\", and otherwise from a file in the
 * fixture's folder.
 */
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/quiver_command.h"

namespace {

using quiver::testing::QuiverCommand;
using quiver::testing::QuiverOutcome;

const std::filesystem::path kFixtures = QUIVER_FIXTURES_DIR;

class SimCommandTest : public ::testing::Test {
  protected:
    /// Runs `quiver sim` with `arguments` and a data folder of its own; stdout goes to
    /// `stdoutTo` when given.
    QuiverOutcome Sim(const std::string& arguments, const std::string& stdoutTo = {}) const {
        // The fixture's data folder comes first, so a case that passes its own --data-dir puts a
        // second one after it; the message expected there is about the second.
        return quiver_.Run(
            "sim --data-dir " + QuiverCommand::Quote(quiver_.dataDir()) + " " + arguments,
            stdoutTo);
    }
    std::string Scene(const char* file) const {
        return QuiverCommand::Quote(kFixtures / "scenes" / file);
    }
    std::string Input(const char* file) const {
        return QuiverCommand::Quote(kFixtures / "input" / file);
    }

    QuiverCommand quiver_;
    // Refers to quiver_ and so must be declared after it.
    const std::filesystem::path& dir_ = quiver_.dir();
};

TEST_F(SimCommandTest, WritesOneLoadLineThenOneObjectPerTick) {
    const QuiverOutcome run = Sim("--scene " + Scene("sim_basic.json") +
                                  " --frames 3 --seed 5 --trace - --input " + Input("press.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    // The load line carries frame 0, ahead of the first tick, which is frame 1.
    EXPECT_EQ(line, R"({"frame":0,"load":"SimBasic"})");
    for (int frame = 1; frame <= 3; ++frame) {
        ASSERT_TRUE(std::getline(lines, line));
        const auto tick = nlohmann::json::parse(line);
        EXPECT_EQ(tick["frame"], frame);
        // Ticks are a sixtieth of a second, so frame 3 must read 0.05; the tolerance covers
        // rounding in the printed number.
        EXPECT_NEAR(tick["time"].get<double>(), frame / 60.0, 1e-6) << line;
        EXPECT_EQ(tick["timescale"], 1.0);
        EXPECT_EQ(tick["scene"], "SimBasic");
    }
    // Three frames give four lines and no more.
    EXPECT_FALSE(std::getline(lines, line));
}

TEST_F(SimCommandTest, SameRunWritesTheSameTraceFileByteForByte) {
    const std::string arguments = "--scene " + Scene("include_main.json") +
                                  " --frames 30 --seed 9 --screen 720x1280 --input " +
                                  Input("press.txt") + " --trace '" + (dir_ / "trace").string() +
                                  "'";
    ASSERT_EQ(Sim(arguments).exitCode, 0);
    // Both runs write to the same path, so the first trace has to be in memory before the second
    // run replaces it.
    const std::string first = QuiverCommand::ReadAll(dir_ / "trace");
    ASSERT_EQ(Sim(arguments).exitCode, 0);
    EXPECT_EQ(QuiverCommand::ReadAll(dir_ / "trace"), first);
    // One load line and 30 ticks. This also rules out two empty files that would compare equal.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 31);
}

TEST_F(SimCommandTest, SceneNamesResolveInTheAssetsFolder) {
    // The bare name stands for scenes/sim_basic.json under the assets folder; the Missing case
    // below spells out such a path in its message.
    const QuiverOutcome run =
        Sim("--assets '" + kFixtures.string() + "' --scene sim_basic --frames 1 --trace -");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with(R"({"frame":0,"load":"SimBasic"})")) << run.out;
}

TEST_F(SimCommandTest, BadInputExitsWithTwoAndOneMessage) {
    const std::string fifo = (dir_ / "fifo").string();
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends.
    // Such inputs must be refused by their kind, or the run would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string farAway = (dir_ / "far.txt").string();
    // 1e38 is a number that fits a float, so this line tests the range limit of 100000 and not the
    // parsing.
    std::ofstream(farAway) << "1 down 1e38 5\n";
    // Each message is a fragment to be found in stderr. The value 18446744073709551616 is 2 to the
    // power 64, one above the largest unsigned 64-bit number, so a parser that wraps round would
    // take it for 0.
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--scene " + Scene("broken_type.json"),
         "broken_type.json: at /nodes/0/components/0/type: expected a registered component type "
         "(\"NoSuchComponent\" is not one)"},
        {"--scene " + Scene("cycle_main.json"), "expected an include that does not lead back"},
        {"--assets '" + kFixtures.string() + "' --scene Missing",
         (kFixtures / "scenes" / "Missing.json").string()},
        {"--scene " + Scene("sim_basic.json") + " --input " + Input("malformed.txt"),
         "malformed.txt:3: expected \"FRAME down|move|up X Y\""},
        {"--scene " + Scene("sim_basic.json") + " --input '" + (dir_ / "none.txt").string() + "'",
         "none.txt: cannot open the input script"},
        {"--scene /dev/zero", "/dev/zero: at the top level: expected a regular scene file"},
        {"--scene " + Scene("sim_basic.json") + " --input /dev/zero",
         "/dev/zero: the input script is not a plain file"},
        {"--scene " + Scene("sim_basic.json") + " --input '" + fifo + "'",
         "fifo: the input script is not a plain file"},
        {"--scene " + Scene("sim_basic.json") + " --input '" + dir_.string() + "'",
         "the input script is not a plain file"},
        {"--scene " + Scene("sim_basic.json") + " --input '" + farAway + "'",
         "far.txt:1: expected \"FRAME down|move|up X Y\" with FRAME from 1 and X, Y from "
         "-100000 to 100000, or \"FRAME back\", or \"FRAME screen W H\" with W, H from 1 to 16384, "
         "got \"1 down 1e38 5\""},
        {"--scene " + Scene("sim_basic.json") + " --frames 18446744073709551616",
         "quiver: --frames: expected a whole number of ticks from 0 to 1000000000, got "
         "\"18446744073709551616\""},
        {"--scene " + Scene("sim_basic.json") + " --frames -1", "quiver: --frames: expected"},
        {"--scene " + Scene("sim_basic.json") + " --seed -1",
         "quiver: --seed: expected a whole number from 0 to 18446744073709551615, got \"-1\""},
        {"--scene " + Scene("sim_basic.json") + " --seed 18446744073709551616",
         "quiver: --seed: expected a whole number from 0 to 18446744073709551615"},
        {"--scene " + Scene("sim_basic.json") + " --seed 7x", "quiver: --seed: expected"},
        {"--scene " + Scene("sim_basic.json") + " --bogus", "quiver: The following argument"},
        {"--data-dir '" + farAway + "'", "quiver: --data-dir: " + farAway + " is not a folder"},
    };
    for (const auto& c : cases) {
        // Cases get two frames unless they bring their own --frames, so that option is not given
        // twice.
        const bool ownFrames = c.arguments.find("--frames") != std::string::npos;
        const QuiverOutcome run =
            Sim((ownFrames ? "" : "--frames 2 ") + c.arguments + " --trace -");
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // One newline means a single one-line message, without a second error or a usage text
        // after it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST_F(SimCommandTest, ATraceThatDidNotReachTheDiskIsAnError) {
    // /dev/full stands in for a full disk, as a file and as stdout.
    for (const char* trace : {"/dev/full", "-"}) {
        // With \"-\" the trace goes to stdout, which is redirected to the full device; with the
        // path it is opened as a file. Both routes must notice the failed write.
        const QuiverOutcome run = Sim(
            "--scene " + Scene("sim_basic.json") + " --frames 30 --trace " + trace, "/dev/full");
        EXPECT_EQ(run.exitCode, 1) << trace;
        EXPECT_NE(run.err.find("could not write the whole trace to"), std::string::npos) << run.err;
    }
}

}  // namespace
