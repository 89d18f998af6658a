#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/fx/particle.h"
#include "engine/math/types.h"

namespace quiver::engine {
class MeshRenderer;
class ParticleEmitter;
}  // namespace quiver::engine

namespace quiver::game {

/// The puff at a hit. Each time its node is shown it bursts a ring of particles on its own
/// emitter (in the emitter's start size and colour) that drift out, rise, grow and fade over
/// `duration` seconds of game time, while its child "Flash" (a mesh) swells and fades. The
/// particles follow the node, so it may be moved in the frame it is shown. When the time is up,
/// or the node is hidden, the particles go and the flash is gone.
class HitPuff : public engine::Component {
  public:
    static constexpr std::size_t kPuffs = 10;

    static void Describe(engine::TypeBuilder<HitPuff>& t);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// True from a burst until its time is up.
    bool Playing() const { return playing_; }

    float duration = 0.75f;
    /// How far the puffs drift from the hit, in world units.
    float spread = 4.5f;
    /// How high the puffs start and end above the ground (toward -z), in world units.
    float startHeight = 1.5f;
    float endHeight = 4.0f;
    /// Size of the flash at its widest, in world units.
    float flashSize = 7.0f;

  private:
    void Burst();
    void Show(float progress);
    void ShowFlash(float progress);
    void Hide();
    engine::ParticleEmitter* Emitter() const;
    engine::MeshRenderer* Flash() const;

    std::array<engine::Particle, kPuffs> puffs_{};
    // Which way each puff drifts in this burst, worked out once when it starts.
    std::array<engine::Vec2, kPuffs> headings_{};
    float elapsed_ = 0.0f;
    bool playing_ = false;
    int bursts_ = 0;  // turns each burst's pattern so repeated hits do not look stamped
};

}  // namespace quiver::game
