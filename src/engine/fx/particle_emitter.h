#pragma once

#include <span>
#include <vector>

#include "engine/data/type_registry.h"
#include "engine/fx/particle.h"

namespace quiver::engine {

/// A fixed-capacity set of particles that its owner moves by hand: Emit adds particles at the
/// emitter, GetParticles copies them out, SetParticles writes them back. Nothing moves or dies by
/// itself. Reading and writing never allocate: the buffer of `maxParticles` is made at creation
/// (and again only if `maxParticles` changes).
class ParticleEmitter : public Component {
  public:
    static void Describe(TypeBuilder<ParticleEmitter>& t);

    void Awake() override { FitBuffer(); }

    /// Adds up to `count` particles at the emitter's world position, with `startSize` and
    /// `startColor` and no rotation, as far as the capacity allows.
    void Emit(int count);
    /// Copies the first particles into `out`; returns how many were copied.
    std::size_t GetParticles(std::span<Particle> out) const;
    /// Replaces all particles with `particles` (as many as fit); returns the new count.
    std::size_t SetParticles(std::span<const Particle> particles);
    /// The live particles, for drawing.
    std::span<const Particle> Particles() const { return {buffer_.data(), count_}; }
    std::size_t ParticleCount() const { return count_; }
    void Clear() { count_ = 0; }

    int maxParticles = 1000;
    float startSize = 1.0f;
    Color startColor;

  private:
    /// Makes the buffer match `maxParticles`, keeping the particles that still fit.
    void FitBuffer();

    std::vector<Particle> buffer_;
    std::size_t count_ = 0;
};

}  // namespace quiver::engine
