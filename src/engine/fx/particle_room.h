#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/fx/particle.h"

namespace quiver::engine {

/// The particles of one emitter: room made once, and the live ones at its front. All rooms
/// together hold at most SceneLimits::kMaxParticlesInAll particles, copies included; a room
/// asked for past that gets what is left, and the first shortage is logged. A copy takes its
/// own room for as many of the original's particles as still fit.
class ParticleRoom {
  public:
    ParticleRoom() = default;
    ParticleRoom(const ParticleRoom& other);
    ParticleRoom& operator=(const ParticleRoom& other);
    ~ParticleRoom();

    /// Makes room for `wanted` particles, keeping the live ones that still fit, as far as the
    /// room of all emitters allows; returns the room made.
    std::size_t Fit(std::size_t wanted);
    std::size_t size() const { return particles_.size(); }
    std::size_t count() const { return count_; }
    std::span<const Particle> Live() const { return {particles_.data(), count_}; }
    /// Adds up to `wanted` copies of `particle` after the live ones; returns how many.
    std::size_t Add(std::size_t wanted, const Particle& particle);
    /// Replaces the live particles with `particles`, as many as fit; returns the new count.
    std::size_t Assign(std::span<const Particle> particles);
    void Clear() { count_ = 0; }

    /// Particles held by all rooms together.
    static std::size_t InUse() { return inUse_; }

  private:
    void Release();

    std::vector<Particle> particles_;
    std::size_t count_ = 0;
    static std::size_t inUse_;
    static bool shortageLogged_;
};

}  // namespace quiver::engine
