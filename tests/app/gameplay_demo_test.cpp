#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/quiver_command.h"

namespace {

using quiver::testing::QuiverCommand;

const std::filesystem::path kAssets = QUIVER_ASSETS_DIR;

/// The shipped level scene and the demo's input script, through the real binary: the demo
/// completes level 1 and pays its cash, continue leads on to level 2 and menu to the main menu.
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
            } else if (object.contains("timescale")) {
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
        const char* scene;  // continue plays on; menu leaves for the main menu
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"continue",
         "540 760",
         "GamePlay",
         {"Level_Started_1", "Level_Complete_1", "Level_Started_2"}},
        {"menu", "540 540", "Menu", {"Level_Started_1", "Level_Complete_1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::vector<std::string> events;
        const nlohmann::json last = LastTickAfter(c.press, events);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(last["scene"], c.scene);
        // Either way the level's cash is in the wallet and level 2 is next.
        EXPECT_EQ(last["coins"], 130);
        EXPECT_EQ(last["keys"], 1);
        if (std::string(c.scene) == "GamePlay") {
            EXPECT_EQ(last["level"], 2);
            EXPECT_EQ(last["layout"]["setid"], 1);
            EXPECT_EQ(last["paused"], false);
            EXPECT_EQ(last["overlay"], false);
            EXPECT_GT(last["enemies"]["count"], 0);
        }
    }
}

}  // namespace
