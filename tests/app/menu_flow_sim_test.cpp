#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/sim_trace.h"

namespace {

using nlohmann::json;

const std::filesystem::path kAssets = QUIVER_ASSETS_DIR;

/// A whole game through the real binary, from the main menu into level 1 and back.
class MenuFlowSimTest : public quiver::testing::SimTraceTest {
  protected:
    MenuFlowSimTest() : SimTraceTest("menu_flow") {}

    std::string Quiver(const std::string& arguments) const {
        return std::string("'") + QUIVER_BINARY + "' " + arguments + " --data-dir '" +
               (dir_ / "data").string() + "'";
    }
    /// The trace of `quiver sim` from the menu with `script` as input.
    std::vector<json> Sim(const std::string& script, int frames) const {
        std::ofstream(dir_ / "input.txt") << script;
        const std::string command =
            Quiver("sim --scene Menu --seed 1 --frames " + std::to_string(frames) + " --input '" +
                   (dir_ / "input.txt").string() + "' --trace '" + (dir_ / "trace").string() +
                   "'") +
            " 2>'" + (dir_ / "err").string() + "'";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        return ReadTrace(dir_ / "trace");
    }
    /// What `quiver prefs get KEY` prints.
    std::string Stored(const std::string& key) const {
        FILE* pipe = popen(Quiver("prefs get " + key).c_str(), "r");
        std::string out;
        char buffer[64];
        while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            out += buffer;
        }
        if (pipe != nullptr) {
            pclose(pipe);
        }
        return out.substr(0, out.find('\n'));
    }
    /// The shipped demo of level 1 with every frame moved `offset` later.
    static std::string DemoFrom(int offset) {
        std::ifstream demo(kAssets / "demo" / "level1.txt");
        std::ostringstream moved;
        for (std::string line; std::getline(demo, line);) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            std::istringstream fields(line);
            int frame = 0;
            std::string rest;
            fields >> frame;
            std::getline(fields, rest);
            moved << frame + offset << rest << "\n";
        }
        return moved.str();
    }
    static std::string Tap(int frame, const char* at) {
        return std::to_string(frame) + " down " + at + "\n" + std::to_string(frame + 1) + " up " +
               at + "\n";
    }
    /// Frames on which a scene was loaded, with its name.
    static std::vector<std::pair<int, std::string>> Loads(const std::vector<json>& lines) {
        std::vector<std::pair<int, std::string>> loads;
        for (const json& line : lines) {
            if (line.contains("load")) {
                loads.emplace_back(line["frame"], line["load"]);
            }
        }
        return loads;
    }
};

constexpr const char* kPlay = "540 700";      // the menu's play button
constexpr const char* kContinue = "540 760";  // the complete page's continue button
constexpr const char* kHome = "110 1790";     // the display's home button

TEST_F(MenuFlowSimTest, PlayArmsAfterASecondAndHomeLeadsBack) {
    const std::vector<json> lines = Sim(Tap(30, kPlay) + Tap(80, kPlay) + Tap(200, kHome), 260);
    EXPECT_EQ(Loads(lines), (std::vector<std::pair<int, std::string>>{
                                {0, "Menu"}, {81, "GamePlay"}, {201, "Menu"}}));
    const json& menu = TickOf(lines, 60);
    EXPECT_EQ(menu["pages"], json({true, false, false, false, false, false, false}));
    EXPECT_EQ(menu["buttons"][0]["onclick"], json({"MMenu.OnPlayClick"}));
    const json& play = TickOf(lines, 150);
    EXPECT_EQ(play["pages"][4], true) << "the display shows in play";
    EXPECT_EQ(play["coins"], 0);
}

TEST_F(MenuFlowSimTest, ACompletedLevelPaysItsCashIntoTheStoredWallet) {
    // Play from the menu, the demo's careful level 1, continue, then home from level 2.
    const int start = 81;
    const std::vector<json> lines = Sim(
        Tap(80, kPlay) + DemoFrom(start) + Tap(start + 900, kContinue) + Tap(start + 1000, kHome),
        start + 1060);
    const auto loads = Loads(lines);
    ASSERT_EQ(loads.size(), 4u);
    EXPECT_EQ(loads[2], std::make_pair(start + 901, std::string("GamePlay")));
    EXPECT_EQ(loads[3], std::make_pair(start + 1001, std::string("Menu")));
    const json& complete = TickOf(lines, start + 899);
    const int kills = complete["kills"];
    EXPECT_GT(kills, 0);
    EXPECT_EQ(complete["pages"][1], true);
    EXPECT_EQ(complete["coins"], 0) << "paid on continue, not before";
    EXPECT_EQ(TickOf(lines, start + 950)["coins"], kills * 10);
    EXPECT_EQ(TickOf(lines, start + 950)["level"], 2);
    EXPECT_EQ(Stored("RovikGameCoins"), std::to_string(kills * 10));
    EXPECT_EQ(Stored("RovikGameKeys"), "1");
}

}  // namespace
