/*
 * Runs the simulator on fixture scenes with a fixed seed and scripted input, then compares the
 * trace it writes with a stored one line by line. Each `GoldenRun` supplies the scene, input and
 * frame count, and its name selects both the golden file and the working folder. With the update
 * variable set, the fresh trace replaces the golden file and nothing is compared.
 */
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Short runs of fixture levels whose traces must not change by a byte: a new compiler, new
// flags or new arithmetic that moves the game shows up here. A deliberate change of behaviour
// regenerates them (QUIVER_UPDATE_GOLDEN=1) in the same commit.
namespace {

const std::filesystem::path kFixtures = QUIVER_FIXTURES_DIR;

struct GoldenRun {
    // Also the working folder and the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;   // tests/fixtures/golden/<name>.jsonl
    const char* scene;  // under tests/fixtures
    const char* input;  // under tests/fixtures/input
    int frames;
};

class GoldenTraceTest : public ::testing::TestWithParam<GoldenRun> {};

// A file that cannot be opened gives an empty list, not an error, so the caller has to check for
// that.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST_P(GoldenTraceTest, TraceMatchesTheGoldenOneByteForByte) {
    const GoldenRun& run = GetParam();
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "golden" / run.name;
    // Clears what an earlier run left, since settings stored in the data folder could change the
    // new trace.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path trace = dir / "trace.jsonl";
    const std::string command =
        std::string("'") + QUIVER_BINARY + "' sim --scene '" + (kFixtures / run.scene).string() +
        "' --input '" + (kFixtures / "input" / run.input).string() + "' --frames " +
        std::to_string(run.frames) + " --seed 7 --data-dir '" + (dir / "data").string() +
        "' --trace '" + trace.string() + "' 2>'" + (dir / "err").string() + "'";
    const int status = std::system(command.c_str());
    // `std::system` returns a wait status, not an exit code, so it is unpacked first; a process
    // killed by a signal fails here too.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    const std::filesystem::path golden = kFixtures / "golden" / (std::string(run.name) + ".jsonl");
    // Only the variable's presence counts, so setting it to 0 also rewrites the file. The run has
    // already succeeded by now, so a failed one cannot replace the golden trace.
    if (std::getenv("QUIVER_UPDATE_GOLDEN") != nullptr) {
        std::filesystem::copy_file(trace, golden,
                                   std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "wrote " << golden;
    }
    const std::vector<std::string> expected = ReadLines(golden);
    const std::vector<std::string> actual = ReadLines(trace);
    ASSERT_FALSE(expected.empty()) << "no golden trace " << golden;
    // Only the lines both traces have are compared here, and the ASSERT stops at the first
    // difference because later lines usually differ as a result.
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        ASSERT_EQ(actual[i], expected[i]) << "the trace first differs on line " << i + 1;
    }
    // Catches a trace that agrees as far as it goes but ends early or runs on, such as 119 lines
    // against 120.
    EXPECT_EQ(actual.size(), expected.size()) << "lines in the trace";
}

INSTANTIATE_TEST_SUITE_P(
    FixtureLevels, GoldenTraceTest,
    ::testing::Values(GoldenRun{"level_play", "level/level.json", "level_play.txt", 120},
                      GoldenRun{"enemies_loop", "enemies/loop.json", "enemies_loop.txt", 150}),
    [](const ::testing::TestParamInfo<GoldenRun>& info) { return std::string(info.param.name); });

}  // namespace
