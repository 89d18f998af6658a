#pragma once

#include <cstdint>

#include "engine/data/scene_library.h"

namespace quiver::game {

/// The state a level scene meets when the program has just started: types registered, clock,
/// input and shared fields reset, the random generator seeded, stored settings empty (in
/// memory), and the shipped scenes to load from.
class FreshProgram {
  public:
    explicit FreshProgram(std::uint64_t seed);
    ~FreshProgram();
    FreshProgram(const FreshProgram&) = delete;
    FreshProgram& operator=(const FreshProgram&) = delete;

    engine::SceneLibrary library;
};

}  // namespace quiver::game
