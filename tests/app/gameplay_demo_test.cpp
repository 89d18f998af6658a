#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/quiver_command.h"

namespace {

using quiver::testing::QuiverCommand;

const std::filesystem::path kAssets = QUIVER_ASSETS_DIR;

/// The shipped level scene and the demo's input script, through the real binary: the demo
/// completes level 1, and the complete panel's buttons lead on to level 2.
class GameplayDemoTest : public ::testing::Test {
  protected:
    /// Plays the demo script on a fresh data folder, then presses at `press` (screen pixels)
    /// on frame 900.
    nlohmann::json LastTickAfter(const std::string& press, std::vector<std::string>& events) {
        std::filesystem::remove_all(dir_ / "data");
        std::ifstream demo(kAssets / "demo" / "level1.txt");
        std::ofstream script(dir_ / "input.txt");
        script << demo.rdbuf() << "900 down " << press << "\n901 up " << press << "\n";
        script.close();
        const auto run = quiver_.Run("sim --scene GamePlay --seed 1 --frames 960 --data-dir " +
                                     QuiverCommand::Quote(quiver_.dataDir()) + " --input " +
                                     QuiverCommand::Quote(dir_ / "input.txt") + " --trace " +
                                     QuiverCommand::Quote(dir_ / "trace"));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::ifstream trace(dir_ / "trace");
        nlohmann::json last;
        for (std::string line; std::getline(trace, line);) {
            const auto object = nlohmann::json::parse(line);
            if (object.contains("app_event")) {
                events.push_back(object["app_event"]["name"]);
            } else if (object.contains("player")) {
                last = object;
            }
        }
        return last;
    }

    QuiverCommand quiver_;
    const std::filesystem::path& dir_ = quiver_.dir();
};

TEST_F(GameplayDemoTest, DemoCompletesLevelOneAndTheButtonsLeadOnToLevelTwo) {
    struct Case {
        const char* button;
        const char* press;
        bool paused;  // the menu button brings the tap-to-start overlay back
    };
    for (const Case& c : {Case{"continue", "540 760", false}, Case{"menu", "540 540", true}}) {
        SCOPED_TRACE(c.button);
        std::vector<std::string> events;
        const nlohmann::json last = LastTickAfter(c.press, events);
        EXPECT_EQ(events, (std::vector<std::string>{"Level_Started_1", "Level_Complete_1",
                                                    "Level_Started_2"}));
        EXPECT_EQ(last["level"], 2);
        EXPECT_EQ(last["layout"]["setid"], 1);
        EXPECT_EQ(last["paused"], c.paused);
        EXPECT_EQ(last["overlay"], c.paused);
        EXPECT_GT(last["enemies"]["count"], 0);
    }
}

}  // namespace
