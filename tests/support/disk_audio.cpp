/*
 * Captures the game's mixed sound in a file through SDL's disk driver, so tests can inspect it as
 * bytes. The constructor points SDL at the file and opens the device, Finish waits for more sound
 * and returns the content, and Peak measures its loudness. Finish closes the device, so it comes
 * last.
 */
#include "support/disk_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/audio/audio_device.h"
#include "engine/platform/sdl/sdl_audio_backend.h"

namespace quiver::testing {
namespace {

// Far more than the writing needs even on a loaded machine; it ends early once done.
constexpr auto kPatience = std::chrono::seconds(10);

}  // namespace

DiskAudio::DiskAudio(const char* name)
    // The process id keeps apart test runs that share the temporary folder.
    : file_(std::filesystem::path(::testing::TempDir()) /
            (std::to_string(::getpid()) + "_" + name)) {
    std::filesystem::remove(file_);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    installed_ = engine::OpenSdlAudioDevice();
}

DiskAudio::~DiskAudio() {
    // The device goes first, so that it no longer writes to the file removed below.
    engine::AudioDevice::Reset();
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
}

std::size_t DiskAudio::Written() const {
    // A file that does not exist yet counts as 0 bytes.
    std::error_code missing;
    const auto size = std::filesystem::file_size(file_, missing);
    return missing ? 0 : static_cast<std::size_t>(size);
}

std::vector<unsigned char> DiskAudio::Finish(float seconds) {
    // Counted from what is already there: 0.5 s asks for 88200 bytes more.
    const std::size_t wanted =
        Written() + static_cast<std::size_t>(seconds * static_cast<float>(kBytesPerSecond));
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (Written() < wanted && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    engine::AudioDevice::Reset();  // closes the file, with all it buffered
    std::ifstream in(file_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int DiskAudio::Peak(const std::vector<unsigned char>& bytes) {
    int peak = 0;
    // Stops before an odd last byte, which is only half a sample.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t sample = 0;
        std::memcpy(&sample, &bytes[i], sizeof sample);
        // Widened to int first, because -32768 has no positive counterpart in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

}  // namespace quiver::testing
