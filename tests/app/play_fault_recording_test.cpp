/*
 * Runs play on a scene with an unknown component type, then feeds the recording it left to sim
 * --replay and expects exit code 2 and the same fault again. The recording's path passes from the
 * first process to the second through a directory search, and the replay gets a data folder of its
 * own.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/quiver_command.h"

namespace quiver::testing {
namespace {

// A session that meets a fault keeps its recording beside the event log, and the replay meets
// the same fault.
TEST(PlayFaultRecordingTest, AFirstSceneThatFailsKeepsTheSessionForABugReport) {
#ifdef QUIVER_HEADLESS_ONLY
    GTEST_SKIP() << "this build has no play";
#endif
    const QuiverCommand quiver;
    const std::string scene = std::string(QUIVER_FIXTURES_DIR) + "/scenes/broken_type.json";
    const QuiverOutcome play = quiver.Run("play --scene '" + scene + "' --seed 4 --data-dir " +
                                          QuiverCommand::Quote(quiver.dataDir()));
    EXPECT_EQ(play.exitCode, 2);
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(quiver.dataDir())) {
        if (entry.path().filename().string().starts_with("fault-")) {
            kept.push_back(entry.path());
        }
    }
    // Must stop the test on failure, because kept[0] is read below.
    ASSERT_EQ(kept.size(), 1u) << play.err;
    EXPECT_TRUE(std::filesystem::exists(quiver.dataDir() / "events.jsonl"));
    EXPECT_NE(play.err.find(kept[0].string()), std::string::npos) << play.err;
    // Neither scene nor seed is given again, so the fault named below has to come out of the
    // recording itself.
    const QuiverOutcome replay =
        quiver.Run("sim --replay " + QuiverCommand::Quote(kept[0]) + " --data-dir " +
                   QuiverCommand::Quote(quiver.dir() / "replayed"));
    EXPECT_EQ(replay.exitCode, 2);
    EXPECT_NE(replay.err.find("NoSuchComponent"), std::string::npos) << replay.err;
}

}  // namespace
}  // namespace quiver::testing
