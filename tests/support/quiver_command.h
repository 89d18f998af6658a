#pragma once

#include <filesystem>
#include <string>

namespace quiver::testing {

/// What one run of the built `quiver` binary left behind.
struct QuiverOutcome {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

/// Runs the built `quiver` binary for a test, inside a temporary folder of the test's own that
/// starts empty: the place for its data folder, traces, pictures and scripts.
class QuiverCommand {
  public:
    /// The folder is named after the running test and this process (below `group`, when
    /// given).
    explicit QuiverCommand(const std::string& group = "");

    const std::filesystem::path& dir() const { return dir_; }
    /// `dir()/data`, the data folder a run is given with `--data-dir`.
    std::filesystem::path dataDir() const { return dir_ / "data"; }

    /// Runs `quiver <arguments>` (arguments as a shell reads them) and collects its exit code,
    /// standard output and standard error. Given `stdoutTo` (a file or a device such as
    /// /dev/full), standard output goes there instead and `out` stays empty.
    QuiverOutcome Run(const std::string& arguments,
                      const std::filesystem::path& stdoutTo = {}) const;

    /// A path quoted for the shell.
    static std::string Quote(const std::filesystem::path& path);
    /// The whole text of a file; empty when it cannot be read.
    static std::string ReadAll(const std::filesystem::path& file);

  private:
    std::filesystem::path dir_;
};

}  // namespace quiver::testing
