#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/fx/particle.h"

namespace quiver::engine {
class ParticleEmitter;
}  // namespace quiver::engine

namespace quiver::game {

/// Development aid: draws the particles of its own emitter at `aim`, turned the way the
/// bullets are turned, and logs the angle every frame.
class Test : public engine::Component {
  public:
    static constexpr std::size_t kParticles = 5;

    static void Describe(engine::TypeBuilder<Test>& t);

    void Start() override;
    void Update() override;

    engine::Handle<engine::Node> aim;

  private:
    engine::Handle<engine::ParticleEmitter> ps;
    std::array<engine::Particle, kParticles> mp{};
};

}  // namespace quiver::game
