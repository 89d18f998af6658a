#pragma once

#include <cstdint>

namespace quiver::engine {

/// The engine's one random generator. Seeded once per run so a run repeats from its seed.
class Random {
  public:
    static void Seed(std::uint64_t seed);
    /// Back to the unseeded state of program start.
    static void Reset();
    /// A uniform integer r with a <= r < b; a when b <= a.
    static int Range(int a, int b);
    /// A uniform float in [a, b]; a when b <= a.
    static float Range(float a, float b);
    /// A uniform float in [0, 1).
    static float Value();
};

}  // namespace quiver::engine
