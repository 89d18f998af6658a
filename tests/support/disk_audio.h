#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace quiver::testing {

/// The SDL backend on SDL's disk driver, which writes the mixed sound to a file at the pace of
/// a real device: a way to hear a test on a machine with no sound card.
class DiskAudio {
  public:
    /// Output of 44.1 kHz 16-bit stereo, as the backend opens the device.
    static constexpr std::size_t kBytesPerSecond = 44100 * 2 * 2;

    /// Opens the backend writing to a file of that name (made unique to this process) in the
    /// test's temporary folder: the one installed and waiting for its device, else a new one.
    explicit DiskAudio(const char* name);
    /// Back to the silent backend; the file is removed.
    ~DiskAudio();
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    bool installed() const { return installed_; }
    /// Bytes written so far.
    std::size_t Written() const;
    /// Waits (at most a few seconds) until `seconds` more sound than now is written, closes the
    /// device and returns everything written.
    std::vector<unsigned char> Finish(float seconds);

    /// The loudest 16-bit sample in `bytes`.
    static int Peak(const std::vector<unsigned char>& bytes);

  private:
    std::filesystem::path file_;
    bool installed_ = false;
};

}  // namespace quiver::testing
