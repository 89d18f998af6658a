#pragma once

#include <string>

namespace quiver::app {

/// A data folder of its own in the temporary folder, removed with everything in it at the end,
/// so a headless run never touches the player's progress.
class ScratchDataDir {
  public:
    /// Makes `<temp>/quiver-<purpose>-XXXXXX`; path() stays empty when it cannot.
    explicit ScratchDataDir(const std::string& purpose);
    ~ScratchDataDir();
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace quiver::app
