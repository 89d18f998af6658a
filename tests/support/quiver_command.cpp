/*
 * Runs the built binary through the shell in a folder named after the current test. Output is
 * redirected to files, which Run reads back into the outcome once the command has ended.
 */
#include "support/quiver_command.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace quiver::testing {

// Construct it while a test is running, since GoogleTest has no current test info otherwise.
QuiverCommand::QuiverCommand(const std::string& group) {
    dir_ = std::filesystem::path(::testing::TempDir());
    if (!group.empty()) {
        dir_ /= group;
    }
    // The process id keeps apart test runs of other checkouts on the same machine.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = dir_ / std::to_string(getpid()) /
           (std::string(test->test_suite_name()) + "." + test->name());
    // Clears what an earlier command object in the same test and process left, so a second one
    // empties the first one's folder.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
}

QuiverOutcome QuiverCommand::Run(const std::string& arguments,
                                 const std::filesystem::path& stdoutTo) const {
    const std::filesystem::path out = stdoutTo.empty() ? dir_ / "stdout" : stdoutTo;
    const std::filesystem::path err = dir_ / "stderr";
    const std::string command =
        Quote(QUIVER_BINARY) + " " + arguments + " >" + Quote(out) + " 2>" + Quote(err);
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            stdoutTo.empty() ? ReadAll(out) : std::string(), ReadAll(err)};
}

std::string QuiverCommand::Quote(const std::filesystem::path& path) {
    std::string quoted = "'";
    for (const char c : path.string()) {
        // Nothing can be escaped inside single quotes, so each quote closes the string, adds an
        // escaped quote and reopens it: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string QuiverCommand::ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace quiver::testing
