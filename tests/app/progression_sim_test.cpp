/*
 * Taps through the game in three separate sim processes that share one data folder, so coins,
 * owned bows and the chosen bow reach the next run through the settings stored there. Each run
 * turns a tap script into a trace, and the test looks up single ticks of it. The runs must keep
 * their order: the first earns what the second spends, and the third only looks at what is left.
 */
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

// Screen points of a 1080 x 1920 run.
constexpr const char* kPlay = "540 700";
constexpr const char* kOpenChests = "540 320";  // the complete page, with the third key
constexpr const char* kChests[] = {"220 1290", "540 1290", "860 1290"};
constexpr const char* kChestContinue = "540 320";
constexpr const char* kContinue = "540 760";
constexpr const char* kHome = "110 1790";
constexpr const char* kGarage = "540 130";
constexpr const char* kBow1 = "417 665";
constexpr const char* kGarageBack = "540 110";

/// A player who earns coins in level 1 and the chest box, buys and chooses a bow in the
/// garage, and plays with it; then the game starts again on the same stored settings.
class ProgressionSimTest : public quiver::testing::SimTraceTest {
  protected:
    ProgressionSimTest() : SimTraceTest("progression_sim") {}

    std::vector<json> Sim(const std::string& script, int frames, int seed) const {
        // The temporary stream closes at the end of this statement, so the script is on disk
        // before the command reads it. Each call overwrites the script of the one before.
        std::ofstream(dir_ / "input.txt") << script;
        const std::string command = "sim --scene Menu --seed " + std::to_string(seed) +
                                    " --frames " + std::to_string(frames) + " --input " +
                                    QuiverCommand::Quote(dir_ / "input.txt") + " --trace " +
                                    QuiverCommand::Quote(dir_ / "trace") + " --data-dir " +
                                    QuiverCommand::Quote(quiver_.dataDir());
        const auto run = quiver_.Run(command);
        // EXPECT rather than ASSERT, since a function that returns a value cannot use the fatal
        // form.
        EXPECT_EQ(run.exitCode, 0) << command << "\n" << run.err;
        return ReadTrace(dir_ / "trace");
    }
    std::string Stored() const {
        return quiver_.Run("prefs list --data-dir " + QuiverCommand::Quote(quiver_.dataDir())).out;
    }
};

TEST_F(ProgressionSimTest, CoinsEarnedBuyABowThatIsChosenCarriedAndKeptAcrossRestarts) {
    // Two keys from earlier levels; level 1 brings the third, and the chests open.
    ASSERT_EQ(
        quiver_
            .Run("prefs set RovikGameKeys 2 --data-dir " + QuiverCommand::Quote(quiver_.dataDir()))
            .exitCode,
        0);
    // The level is tapped open at tick 80 and its demo input begins at 81. Later taps count from
    // here, so the chests are opened at 81 + 905 = 986.
    const int start = 81;
    const std::vector<json> earn = Sim(
        Tap(80, kPlay) + quiver::testing::DemoFrom(kAssets, start) + Tap(start + 905, kOpenChests) +
            Tap(start + 960, kChests[0]) + Tap(start + 1200, kChests[1]) +
            Tap(start + 1440, kChests[2]) + Tap(start + 1900, kChestContinue) +
            Tap(start + 1960, kContinue) + Tap(start + 2060, kHome),
        start + 2120, 7);
    // The last chest is tapped at start + 1440; this tick leaves 260 more for the claim to finish
    // and comes before the tap that closes the page.
    const json& chests = TickOf(earn, start + 1700);
    EXPECT_EQ(chests["pages"][6], true);
    EXPECT_EQ(chests["chest"]["claims"], 3);
    const json& back = TickOf(earn, start + 1930);
    EXPECT_EQ(back["pages"][1], true) << "the chest box hands back to the complete page";
    EXPECT_EQ(back["pages"][6], false);
    const int earned = TickOf(earn, start + 2110)["coins"];
    // 500 is the price the second run pays. The exact sum is left open, and later checks are
    // relative to it.
    EXPECT_GE(earned, 500);

    // The first tap on the bow buys it and the second chooses it. Tick 70 falls between the taps
    // at 60 and 90, and tick 100 after both.
    const std::vector<json> buy = Sim(Tap(30, kGarage) + Tap(60, kBow1) + Tap(90, kBow1) +
                                          Tap(120, kGarageBack) + Tap(160, kPlay),
                                      300, 1);
    const json& bought = TickOf(buy, 70);
    EXPECT_EQ(bought["pages"][3], true);
    EXPECT_EQ(bought["coins"], earned - 500);
    EXPECT_EQ(bought["bows"], "11000000000000000000");
    EXPECT_EQ(bought["currentbow"], 0) << "buying does not choose";
    EXPECT_EQ(TickOf(buy, 100)["currentbow"], 1);
    const json& play = TickOf(buy, 290);
    EXPECT_EQ(play["scene"], "GamePlay");
    EXPECT_EQ(play["currentbow"], 1) << "the archer carries the chosen bow";
    // The whole listing is kept, so that the last check catches a change to any setting, not just
    // to the bow.
    const std::string stored = Stored();
    EXPECT_NE(stored.find("ArBow\tint\t1"), std::string::npos) << stored;

    // A new start: the garage shows what was stored, and nothing changes by looking.
    const std::vector<json> again = Sim(Tap(30, kGarage), 60, 1);
    const json& garage = TickOf(again, 50);
    EXPECT_EQ(garage["bows"], "11000000000000000000");
    EXPECT_EQ(garage["currentbow"], 1);
    EXPECT_EQ(garage["coins"], earned - 500);
    EXPECT_EQ(Stored(), stored);
}

}  // namespace
