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
    const auto capacity = static_cast<std::size_t>(std::max(maxParticles, 0));
    if (buffer_.size() != capacity) {
        buffer_.resize(capacity);
        count_ = std::min(count_, capacity);
    }
}

void ParticleEmitter::Emit(int count) {
    FitBuffer();
    const auto wanted = static_cast<std::size_t>(std::max(count, 0));
    const std::size_t added = std::min(wanted, buffer_.size() - count_);
    Particle emitted;
    emitted.position = node().Position();
    emitted.size = startSize;
    emitted.color = startColor;
    std::fill_n(buffer_.begin() + static_cast<std::ptrdiff_t>(count_), added, emitted);
    count_ += added;
}

std::size_t ParticleEmitter::GetParticles(std::span<Particle> out) const {
    const std::size_t copied = std::min(out.size(), count_);
    std::copy_n(buffer_.begin(), copied, out.begin());
    return copied;
}

std::size_t ParticleEmitter::SetParticles(std::span<const Particle> particles) {
    FitBuffer();
    count_ = std::min(particles.size(), buffer_.size());
    std::copy_n(particles.begin(), count_, buffer_.begin());
    return count_;
}

}  // namespace quiver::engine
