#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/fx/particle.h"
#include "engine/fx/particle_room.h"

namespace quiver::engine {

/// How the renderer draws an emitter's particles, each turned by its rotation: a rounded square,
/// a flat disc, a glowing disc, a slim arrow pointing toward the sprite's top, or a soft cloud.
enum class ParticleShape { kSquare, kCircle, kOrb, kArrow, kPuff };

template <>
struct EnumNames<ParticleShape> {
    static constexpr std::array<std::string_view, 5> kNames{"square", "circle", "orb", "arrow",
                                                            "puff"};
};

/// A fixed-capacity set of particles that its owner moves by hand: Emit adds particles at the
/// emitter, GetParticles copies them out, SetParticles writes them back. Nothing moves or dies by
/// itself. Reading and writing never allocate: the buffer of `maxParticles` is made at creation
/// (and again only if `maxParticles` changes), within the room of all emitters together.
class ParticleEmitter final : public Component {
  public:
    static void Describe(TypeBuilder<ParticleEmitter>& t);

    /// Makes the buffer and takes in `startParticles`.
    void Awake() override;

    /// Adds up to `count` particles at the emitter's world position, with `startSize` and
    /// `startColor` and no rotation, as far as the capacity allows.
    void Emit(int count);
    /// Copies the first particles into `out`; returns how many were copied.
    std::size_t GetParticles(std::span<Particle> out) const;
    /// Replaces all particles with `particles` (as many as fit); returns the new count.
    std::size_t SetParticles(std::span<const Particle> particles);
    /// The live particles, for drawing.
    std::span<const Particle> Particles() const { return room_.Live(); }
    std::size_t ParticleCount() const { return room_.count(); }
    void Clear() { room_.Clear(); }
    /// Makes the buffer match `maxParticles`, keeping the particles that still fit. Creation
    /// does it; an emitter that waits inactive in a pool can have it done ahead.
    void FitBuffer();

    int maxParticles = 1000;
    float startSize = 1.0f;
    Color startColor;
    ParticleShape shape = ParticleShape::kSquare;
    /// Particles held from creation on, as a scene file lays them out (look scenes, still
    /// decorations); games that fly their own pools leave it empty.
    std::vector<Particle> startParticles;

  private:
    ParticleRoom room_;
};

}  // namespace quiver::engine
