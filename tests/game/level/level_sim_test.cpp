/*
 * Checks a whole run of the game from outside: each test starts the quiver program on a fixture
 * scene and judges it by the JSON lines of its trace. Sim builds the command, runs it and returns
 * the parsed lines; the tests then look lines up by kind with HasLine or by frame with TickOf. The
 * touches of the first test come from a script file, so the frame numbers it checks are tied to
 * that script and must change with it.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/sim_trace.h"

namespace {

using nlohmann::json;
using quiver::testing::QuiverCommand;

const std::filesystem::path kFixtures = QUIVER_FIXTURES_DIR;

/// Runs the built game headless on a fixture level with a fresh data folder and reads the trace.
class LevelSimTest : public quiver::testing::SimTraceTest {
  protected:
    LevelSimTest() : SimTraceTest("level_sim") {}

    /// The trace lines of `quiver sim`; fails the test on a non-zero exit. Its standard error
    /// is kept in `err_`.
    std::vector<json> Sim(const std::string& scene, const std::string& arguments) {
        // The fixed seed makes a scene's random choices repeat from run to run, so exact values
        // can be expected.
        const std::string command =
            "sim --data-dir " + QuiverCommand::Quote(quiver_.dataDir()) + " --scene " +
            QuiverCommand::Quote(kFixtures / "level" / scene) + " --seed 3 --trace " +
            QuiverCommand::Quote(dir_ / "trace") + " " + arguments;
        const auto run = quiver_.Run(command);
        // An ASSERT macro cannot be used in a function that returns a value, so after a failed run
        // the trace is still read.
        EXPECT_EQ(run.exitCode, 0) << command << "\n" << run.err;
        err_ = run.err;
        return ReadTrace(dir_ / "trace");
    }
    static std::string PlayInput() {
        return "--input '" + (kFixtures / "input" / "level_play.txt").string() + "'";
    }
    // The contains check must come first: reading a missing key of a const json with [] is
    // undefined.
    static bool HasLine(const std::vector<json>& lines, const char* kind, const json& value) {
        for (const json& line : lines) {
            if (line.contains(kind) && line[kind] == value) {
                return true;
            }
        }
        return false;
    }

    std::string err_;
};

TEST_F(LevelSimTest, TapHoldLiftAndFinishShowInTheTrace) {
    const std::vector<json> lines = Sim("level.json", "--frames 130 " + PlayInput());

    // A fresh data folder is level 1, reported as it loads.
    EXPECT_TRUE(HasLine(lines, "log", "pushing:Level_Started_1"));
    // Stays false when no line matches; with several matches the last one decides.
    bool reported = false;
    for (const json& line : lines) {
        if (line.contains("app_event") && line["app_event"]["name"] == "Level_Started_1") {
            reported = line["frame"] == 0 && line["app_event"]["value"] == 1.0 &&
                       line["app_event"]["params"].empty();
        }
    }
    EXPECT_TRUE(reported);

    const json& waiting = TickOf(lines, 9);
    EXPECT_EQ(waiting["paused"], true);
    EXPECT_EQ(waiting["overlay"], true);
    EXPECT_EQ(waiting["level"], 1);
    EXPECT_EQ(waiting["layout"], json({{"baseid", 0}, {"setid", 0}, {"random", false}}));
    EXPECT_EQ(waiting["player"]["pos"], json::array({0.0, -20.0, 0.0}));
    EXPECT_EQ(waiting["panels"], json({{"complete", false}, {"fail", false}}));

    // The touch on frame 10 ends the waiting state and starts the hold within that same frame.
    const json& tapped = TickOf(lines, 10);
    EXPECT_EQ(tapped["paused"], false);
    EXPECT_EQ(tapped["overlay"], false);
    EXPECT_EQ(tapped["player"]["onhold"], true);

    EXPECT_EQ(TickOf(lines, 11)["timescale"], 1.0);
    const json& lifted = TickOf(lines, 12);
    EXPECT_NEAR(lifted["timescale"].get<double>(), 0.1, 1e-6);
    EXPECT_EQ(lifted["player"]["onhold"], false);

    const json& held = TickOf(lines, 40);
    EXPECT_EQ(held["timescale"], 1.0);
    // The archer started at y -20, so it must have climbed more than 10 units by frame 40.
    EXPECT_GT(held["player"]["pos"][1].get<double>(), -20.0 + 10.0);
    EXPECT_GT(held["camera"][1].get<double>(), TickOf(lines, 20)["camera"][1].get<double>());

    int finished = 0;
    int shown = 0;
    // Finds the first frame with the finish and the first with the panel; 0 means not seen. The
    // finish is tested first, so if both came on one frame the two numbers would be equal and the
    // check below would fail.
    for (int frame = 21; frame <= 130 && shown == 0; ++frame) {
        const json& tick = TickOf(lines, frame);
        if (finished == 0 && tick["player"]["finish"] == true) {
            finished = frame;
        }
        if (tick["panels"]["complete"] == true) {
            shown = frame;
        }
    }
    ASSERT_GT(finished, 0);
    ASSERT_GT(shown, finished);
    const double delay =
        TickOf(lines, shown)["time"].get<double>() - TickOf(lines, finished)["time"].get<double>();
    // The panel is due 0.1 s after the finish and can appear at the first frame past that, so less
    // than one 60th of a second late.
    EXPECT_GE(delay, 0.1 - 1e-6);
    EXPECT_LT(delay, 0.1 + 1.0 / 60.0);
    EXPECT_EQ(TickOf(lines, finished)["player"]["wstate"], 0);
    // The lift after the finish no longer slows the game.
    EXPECT_EQ(TickOf(lines, 120)["timescale"], 1.0);
}

TEST_F(LevelSimTest, NoAnalyticsSendsNoAppEvents) {
    const std::vector<json> lines = Sim("level.json", "--frames 5 --no-analytics --verbose");
    // The log line is still expected here: the option stops the sending, not the game's own report
    // of the level.
    EXPECT_TRUE(HasLine(lines, "log", "pushing:Level_Started_1"));
    EXPECT_NE(err_.find("analytics off: no app or design events are sent"), std::string::npos);
    for (const json& line : lines) {
        EXPECT_FALSE(line.contains("app_event") || line.contains("design_event")) << line;
    }
}

TEST_F(LevelSimTest, SceneWithoutStartKeepsTheArcherWhereItIs) {
    const std::vector<json> lines = Sim("no_start.json", "--frames 3");
    EXPECT_TRUE(HasLine(lines, "log",
                        "Player: the scene has no active node named START; the archer stays "
                        "where the scene put it"));
    EXPECT_EQ(TickOf(lines, 3)["player"]["pos"], json::array({3.0, 4.0, 0.5}));
}

}  // namespace
