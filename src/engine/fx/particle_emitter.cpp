/*
 * Wraps a ParticleRoom, which owns the buffer and the live count, as a component. Awake sizes the
 * buffer before it loads startParticles, since an unsized room takes in nothing. Emit and
 * SetParticles refit first, so a changed maxParticles takes effect at the next such call, while
 * GetParticles only reads.
 */
#include "engine/fx/particle_emitter.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/type_registry.h"
#include "engine/data/scene_limits.h"

namespace quiver::engine {

void ParticleEmitter::Describe(TypeBuilder<ParticleEmitter>& t) {
    t.Field("maxParticles", &ParticleEmitter::maxParticles,
            FieldRange<int>{0, SceneLimits::kMaxParticles});
    t.Field("startSize", &ParticleEmitter::startSize);
    t.Field("startColor", &ParticleEmitter::startColor);
    t.Field("shape", &ParticleEmitter::shape);
    t.Field("startParticles", &ParticleEmitter::startParticles);
    t.Method("Emit", &ParticleEmitter::Emit);
    t.Method("Clear", &ParticleEmitter::Clear);
}

void ParticleEmitter::Awake() {
    FitBuffer();
    if (!startParticles.empty()) {
        SetParticles(startParticles);
    }
}

void ParticleEmitter::FitBuffer() {
    // A negative maxParticles counts as 0; cast directly, -1 would become a huge size.
    room_.Fit(static_cast<std::size_t>(std::max(maxParticles, 0)));
}

void ParticleEmitter::Emit(int count) {
    FitBuffer();
    Particle emitted;
    emitted.position = node().Position();
    emitted.size = startSize;
    emitted.color = startColor;
    // Only free slots are filled: with 990 of 1000 slots live, Emit(20) adds 10.
    room_.Add(static_cast<std::size_t>(std::max(count, 0)), emitted);
}

std::size_t ParticleEmitter::GetParticles(std::span<Particle> out) const {
    const std::span<const Particle> live = room_.Live();
    const std::size_t copied = std::min(out.size(), live.size());
    std::copy_n(live.begin(), copied, out.begin());
    return copied;
}

std::size_t ParticleEmitter::SetParticles(std::span<const Particle> particles) {
    FitBuffer();
    return room_.Assign(particles);
}

}  // namespace quiver::engine
