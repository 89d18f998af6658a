/*
 * Runs the game's sim command once for each seed with the same touch script and judges the trace
 * it writes. LongDragUp starts the run and returns its ticks; the test walks through them to find
 * the first kill and whether the archer lives to see the whole first formation fall. Survival is
 * counted over the seeds, while the time of the first kill is checked for each.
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
constexpr int kFirstFormation = 3;  // the three lone enemies that wait up the first field

/// Level 1 played as a newcomer plays it on a first start: one long drag up, held.
class FirstMinuteTest : public quiver::testing::SimTraceTest {
  protected:
    FirstMinuteTest() : SimTraceTest("first_minute") {}

    std::vector<json> LongDragUp(int seed) {
        // Each seed has its own data directory, so stored data does not pass between runs. The
        // trace path is the same for them all, so it is read back before the next run.
        const std::filesystem::path data = dir_ / ("data" + std::to_string(seed));
        const std::string command = "sim --scene GamePlay --frames 700 --seed " +
                                    std::to_string(seed) + " --data-dir " +
                                    QuiverCommand::Quote(data) + " --input " +
                                    QuiverCommand::Quote(kFixtures / "input" / "long_drag_up.txt") +
                                    " --trace " + QuiverCommand::Quote(dir_ / "trace");
        const auto run = quiver_.Run(command);
        EXPECT_EQ(run.exitCode, 0) << command << "\n" << run.err;
        return ReadTrace(dir_ / "trace");
    }
};

TEST_F(FirstMinuteTest, ALongDragUpMeetsTheFirstFormationLateAndOutlivesIt) {
    int survived = 0;
    const int seeds[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const int seed : seeds) {
        SCOPED_TRACE(seed);
        // Stays 0 if no enemy falls, so a run without a kill fails the check below just as one
        // with a kill by frame 110 does.
        int firstKill = 0;
        bool outlived = false;
        for (const json& tick : LongDragUp(seed)) {
            if (!tick.contains("kills") || !tick.contains("player")) {
                continue;
            }
            // Tested before the kills, so a third kill on the tick of the archer's death does not
            // count as outliving.
            if (tick["player"]["isdead"] != 0) {
                break;
            }
            const int kills = tick["kills"];
            if (kills > 0 && firstKill == 0) {
                firstKill = tick["frame"];
            }
            if (kills >= kFirstFormation) {
                outlived = true;
                break;
            }
        }
        // The drag starts at tick 20; the first arrow lands well over a second later.
        EXPECT_GT(firstKill, 20 + 90) << "the first formation is met too soon to watch";
        survived += outlived ? 1 : 0;
    }
    EXPECT_GE(survived, 6) << "a straight long drag should outlive the first formation";
}

}  // namespace
