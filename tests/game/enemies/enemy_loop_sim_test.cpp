#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/quiver_command.h"

namespace {

using nlohmann::json;
using quiver::testing::QuiverCommand;

const std::filesystem::path kFixtures = QUIVER_FIXTURES_DIR;

/// One run of `quiver sim` over the loop fixture, its trace split by kind.
struct LoopRun {
    std::map<int, json> ticks;
    std::map<std::string, int> appEvents;  // name -> frame
    std::map<int, std::string> loads;      // frame -> scene
};

LoopRun RunLoop() {
    const QuiverCommand quiver;
    const std::string command =
        "sim --scene " + QuiverCommand::Quote(kFixtures / "enemies" / "loop.json") +
        " --data-dir " + QuiverCommand::Quote(quiver.dataDir()) + " --trace " +
        QuiverCommand::Quote(quiver.dir() / "trace") + " --input " +
        QuiverCommand::Quote(kFixtures / "input" / "enemies_loop.txt") + " --frames 440 --seed 3";
    const auto outcome = quiver.Run(command);
    EXPECT_EQ(outcome.exitCode, 0) << command << "\n" << outcome.err;
    LoopRun run;
    std::ifstream trace(quiver.dir() / "trace");
    for (std::string line; std::getline(trace, line);) {
        const json object = json::parse(line);
        const int frame = object["frame"];
        if (object.contains("app_event")) {
            run.appEvents.emplace(object["app_event"]["name"], frame);
        } else if (object.contains("load")) {
            run.loads[frame] = object["load"];
        } else if (object.contains("scene")) {
            run.ticks[frame] = object;
        }
    }
    return run;
}

/// The first frame from `from` on whose tick object satisfies `test`, or -1.
template <typename Test>
int FirstFrame(const LoopRun& run, int from, Test test) {
    for (auto it = run.ticks.lower_bound(from); it != run.ticks.end(); ++it) {
        if (test(it->second)) {
            return it->first;
        }
    }
    return -1;
}

TEST(EnemyLoopSimTest, DeathFailPanelRetryFinishAndContinue) {
    const LoopRun run = RunLoop();
    ASSERT_FALSE(run.ticks.empty());

    // Start: the press clears `paused`; all five enemies wake.
    EXPECT_TRUE(run.ticks.at(9)["paused"].get<bool>());
    EXPECT_FALSE(run.ticks.at(10)["paused"].get<bool>());
    EXPECT_EQ(run.ticks.at(11)["enemies"], json({{"count", 5}, {"active", 5}, {"dead", 0}}));

    // Kills are counted, then a shot kills the archer; the fail panel follows 2 s later.
    const int death = FirstFrame(run, 1, [](const json& t) { return t["status"] == 1; });
    ASSERT_GT(death, 0);
    EXPECT_GE(run.ticks.at(death)["kills"].get<int>(), 1);
    EXPECT_EQ(run.ticks.at(death)["kills"], run.ticks.at(death)["enemies"]["dead"]);
    const int failShown =
        FirstFrame(run, death, [](const json& t) { return t["panels"]["fail"] == true; });
    EXPECT_EQ(failShown - death, 120);
    EXPECT_NEAR(
        run.ticks.at(failShown)["time"].get<double>() - run.ticks.at(death)["time"].get<double>(),
        2.0, 1e-6);
    EXPECT_EQ(run.appEvents.at("Level_Fail_1"), failShown);

    // Retry: same scene, archer alive at START, every enemy back, kills at 0.
    const int retry = run.appEvents.at("Level_Restarted_1");
    EXPECT_EQ(retry, 262);
    const json& retried = run.ticks.at(retry);
    EXPECT_EQ(retried["player"]["isdead"], 0);
    EXPECT_EQ(retried["player"]["pos"], json({0.0, 0.0, 0.0}));
    EXPECT_EQ(retried["kills"], 0);
    EXPECT_EQ(retried["status"], 0);
    EXPECT_EQ(retried["enemies"]["dead"], 0);
    EXPECT_EQ(retried["panels"]["fail"], false);
    EXPECT_EQ(run.loads.count(retry), 0u);

    // Finish: the complete panel 0.1 s later, with the report and the next level stored.
    const int finish =
        FirstFrame(run, retry, [](const json& t) { return t["player"]["finish"] == true; });
    ASSERT_GT(finish, 0);
    const int completeShown =
        FirstFrame(run, finish, [](const json& t) { return t["panels"]["complete"] == true; });
    EXPECT_EQ(completeShown - finish, 6);
    EXPECT_EQ(run.appEvents.at("Level_Complete_1"), completeShown);
    EXPECT_EQ(run.ticks.at(completeShown)["level"], 2);

    // Continue: the scene reloads with play running and no overlay; level 2 starts.
    ASSERT_EQ(run.loads.count(422), 1u);
    EXPECT_EQ(run.appEvents.at("Level_Started_2"), 422);
    for (int frame = 422; frame <= 440; ++frame) {
        EXPECT_FALSE(run.ticks.at(frame)["paused"].get<bool>()) << frame;
        EXPECT_FALSE(run.ticks.at(frame)["overlay"].get<bool>()) << frame;
    }
    EXPECT_EQ(run.ticks.at(423)["enemies"]["active"], 5);
    EXPECT_EQ(run.ticks.at(423)["kills"], 0);
}

}  // namespace
