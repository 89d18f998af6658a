#pragma once

#include <cstdint>

namespace quiver::engine {

/// Gives the system back the pages of memory freed since a scene started. Loading a scene
/// and its first frames (the GL driver compiling what they draw) free more than a running
/// scene reuses; the C library keeps such pages resident until told otherwise.
class FreedMemory {
  public:
    /// Frames drawn after a load before its freed memory is handed back.
    static constexpr int kFramesAfterLoad = 60;

    /// Counts a drawn frame of the scene loaded `loadCount`-th, and hands freed memory back
    /// once that scene has drawn kFramesAfterLoad frames.
    void FrameDrawn(std::uint64_t loadCount);

  private:
    std::uint64_t load_ = 0;
    int frames_ = 0;
};

}  // namespace quiver::engine
