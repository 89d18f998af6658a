#pragma once

#include <cstdint>

namespace quiver::engine {

/// Counts the draw calls the renderer issues, so a frame's cost in calls can be read back.
class GlDrawCount {
  public:
    /// One more draw call.
    static void Add() { ++count_; }
    /// The calls since the last Reset.
    static std::uint64_t Total() { return count_; }
    static void Reset() { count_ = 0; }

  private:
    static inline std::uint64_t count_ = 0;
};

}  // namespace quiver::engine
