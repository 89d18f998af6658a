#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/input_script_lines.h"
#include "support/sim_trace.h"

namespace {

using nlohmann::json;
using quiver::testing::QuiverCommand;
using quiver::testing::Tap;

const std::filesystem::path kAssets = QUIVER_ASSETS_DIR;

/// A whole game through the real binary, from the main menu into level 1 and back.
class MenuFlowSimTest : public quiver::testing::SimTraceTest {
  protected:
    MenuFlowSimTest() : SimTraceTest("menu_flow") {}

    /// Runs `quiver <arguments>` on the test's data folder.
    quiver::testing::QuiverOutcome Quiver(const std::string& arguments) const {
        return quiver_.Run(arguments + " --data-dir " + QuiverCommand::Quote(quiver_.dataDir()));
    }
    /// The trace of `quiver sim` from the menu with `script` as input.
    std::vector<json> Sim(const std::string& script, int frames) const {
        std::ofstream(dir_ / "input.txt") << script;
        const std::string command = "sim --scene Menu --seed 1 --frames " + std::to_string(frames) +
                                    " --input " + QuiverCommand::Quote(dir_ / "input.txt") +
                                    " --trace " + QuiverCommand::Quote(dir_ / "trace");
        const auto run = Quiver(command);
        EXPECT_EQ(run.exitCode, 0) << command << "\n" << run.err;
        return ReadTrace(dir_ / "trace");
    }
    /// What `quiver prefs get KEY` prints.
    std::string Stored(const std::string& key) const {
        const std::string out = Quiver("prefs get " + key).out;
        return out.substr(0, out.find('\n'));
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

constexpr const char* kPlay = "540 700";        // the menu's play button
constexpr const char* kContinue = "540 760";    // the complete page's continue button
constexpr const char* kHome = "110 1790";       // the display's home button
constexpr const char* kGarage = "540 130";      // the menu's garage button
constexpr const char* kOpenChests = "540 320";  // the complete page's chest offer
constexpr const char* kChests[] = {"220 1290", "540 1290", "860 1290"};  // the first row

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
    const std::vector<json> lines = Sim(Tap(80, kPlay) + quiver::testing::DemoFrom(kAssets, start) +
                                            Tap(start + 900, kContinue) + Tap(start + 1000, kHome),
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

/// Lines of an input script: the phone's back key on `frame`.
std::string Back(int frame) {
    return std::to_string(frame) + " back\n";
}

TEST_F(MenuFlowSimTest, BackFromTheGarageAndTheChestBoxLandsOnTheMenuAndFromTheMenuQuits) {
    ASSERT_EQ(Quiver("prefs set RovikGameKeys 2").exitCode, 0);  // this win fills the row
    const int start = 161;
    const std::vector<json> lines = Sim(
        Tap(70, kGarage) + Back(100) + Tap(160, kPlay) + quiver::testing::DemoFrom(kAssets, start) +
            Tap(start + 880, kOpenChests) + Back(start + 950) + Back(start + 1000),
        start + 1100);
    EXPECT_EQ(TickOf(lines, 99)["pages"][3], true) << "the garage shows";
    EXPECT_EQ(TickOf(lines, 100)["pages"], json({true, false, false, false, false, false, false}));
    EXPECT_EQ(TickOf(lines, start + 949)["pages"][6], true) << "the chest box shows";
    EXPECT_EQ(Loads(lines), (std::vector<std::pair<int, std::string>>{
                                {0, "Menu"}, {161, "GamePlay"}, {start + 950, "Menu"}}));
    EXPECT_EQ(lines.back()["frame"], start + 999) << "back on the menu ends the game";
}

/// How many times the audio source at `path` started playing.
int Sounds(const std::vector<json>& lines, const std::string& path) {
    int plays = 0;
    for (const json& line : lines) {
        plays += line.contains("audio") && line["audio"]["action"] == "play" &&
                 line["audio"]["node"] == path;
    }
    return plays;
}

/// Whether the tick shows a live button at `path`.
bool HasButton(const json& tick, const std::string& path) {
    for (const json& button : tick["buttons"]) {
        if (button["path"] == path) {
            return true;
        }
    }
    return false;
}

TEST_F(MenuFlowSimTest, AFullRowOfKeysLeftByContinueWaitsForTheNextWinsChests) {
    ASSERT_EQ(Quiver("prefs set RovikGameKeys 2").exitCode, 0);
    const int start = 81;
    const std::string win = Tap(80, kPlay) + quiver::testing::DemoFrom(kAssets, start);
    const int shown = start + 900;  // the complete page is up
    std::vector<json> lines = Sim(win + Tap(shown, kContinue), shown + 60);
    EXPECT_EQ(TickOf(lines, shown - 1)["keys"], 3);
    EXPECT_TRUE(HasButton(TickOf(lines, shown - 1), "/Canvas/Complete/Keys/Key3/Mark/Open Chests"));
    EXPECT_EQ(Loads(lines).back(), std::make_pair(shown + 1, std::string("GamePlay")));
    EXPECT_EQ(Stored("RovikGameKeys"), "3") << "continue past the chests keeps the keys";

    // The next win (level 1 again, for the demo) offers the chests once more; the row is spent
    // when the first one opens, and with no video ready the box offers none.
    ASSERT_EQ(Quiver("prefs set ShootLevel 1").exitCode, 0);
    std::string chests = Tap(shown, kOpenChests);
    for (int i = 0; i < 3; ++i) {
        chests += Tap(shown + 60 + i * 250, kChests[i]);
    }
    const int end = shown + 60 + 3 * 250 + 300;
    lines = Sim(win + chests, end);
    EXPECT_EQ(TickOf(lines, shown - 1)["keys"], 3);
    EXPECT_TRUE(HasButton(TickOf(lines, shown - 1), "/Canvas/Complete/Keys/Key3/Mark/Open Chests"));
    EXPECT_EQ(TickOf(lines, end)["keys"], 0);
    EXPECT_EQ(TickOf(lines, end)["pages"][6], true);
    EXPECT_TRUE(HasButton(TickOf(lines, end), "/ChestBox/Continue"));
    EXPECT_FALSE(HasButton(TickOf(lines, end), "/ChestBox/Video")) << "no video can play here";
    EXPECT_EQ(Sounds(lines, "/UiSounds/ChestReveal"), 3) << "one for each gift revealed";
}

TEST_F(MenuFlowSimTest, AfterContinueTheDragHintShowsUntilTheFirstDrag) {
    const int start = 81;
    const int next = start + 901;  // level 2 loads
    const std::string drag = std::to_string(next + 120) + " down 540 400\n" +
                             std::to_string(next + 121) + " move 540 500\n" +
                             std::to_string(next + 140) + " up 540 500\n";
    const std::vector<json> lines = Sim(Tap(80, kPlay) + quiver::testing::DemoFrom(kAssets, start) +
                                            Tap(next - 1, kContinue) + drag,
                                        next + 160);
    EXPECT_FALSE(TickOf(lines, start + 300).contains("draghint")) << "the overlay said it";
    EXPECT_EQ(TickOf(lines, next)["overlay"], false);
    EXPECT_EQ(TickOf(lines, next)["draghint"], true);
    EXPECT_EQ(TickOf(lines, next + 119)["draghint"], true) << "no drag yet";
    EXPECT_FALSE(TickOf(lines, next + 120).contains("draghint"));
    EXPECT_FALSE(TickOf(lines, next + 150).contains("draghint"));
}

TEST_F(MenuFlowSimTest, BackFromALevelInSlowMotionBringsTheMenuAtNormalSpeed) {
    // Play, drag a little, lift (slow motion), then back.
    const std::string script = Tap(80, kPlay) + Tap(120, "540 400") +
                               "140 down 540 400\n150 move 540 480\n170 up 540 480\n" + Back(200);
    const std::vector<json> lines = Sim(script, 300);
    EXPECT_LT(TickOf(lines, 199)["timescale"].get<double>(), 1.0);
    EXPECT_EQ(TickOf(lines, 200)["scene"], "Menu");
    EXPECT_EQ(TickOf(lines, 200)["timescale"], 1.0);
    EXPECT_TRUE(HasButton(TickOf(lines, 290), "/Canvas/Menu/Play")) << "popped in within 1.5 s";
}

TEST_F(MenuFlowSimTest, EveryButtonClicksUnderTheFingerAndAToggleFlips) {
    // Open the settings, flip vibration twice, close them.
    const std::vector<json> lines = Sim(
        Tap(30, "210 130") + Tap(100, "540 890") + Tap(130, "540 890") + Tap(160, "540 640"), 200);
    EXPECT_EQ(Sounds(lines, "/UiSounds/Tap"), 4);
    EXPECT_EQ(Sounds(lines, "/UiSounds/Toggle"), 2);
    EXPECT_EQ(TickOf(lines, 199)["scene"], "Menu");
}

}  // namespace
