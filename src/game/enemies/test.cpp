/*
 * Start emits one particle, and Update then copies the emitter's particles into mp, moves and
 * turns them there, and hands them back. Without an emitter or an aim, Update does nothing.
 */
#include "game/enemies/test.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/fx/particle_emitter.h"
#include "game/common/angles.h"

namespace quiver::game {

void Test::Describe(engine::TypeBuilder<Test>& t) {
    t.Field("aim", &Test::aim);
}

void Test::Start() {
    ps = node().GetComponent<engine::ParticleEmitter>();
    if (ps) {
        ps->Emit(1);
    }
}

void Test::Update() {
    if (!ps || !aim) {
        return;
    }
    ps->GetParticles(mp);
    const engine::Vec3 target = aim->Position();
    const engine::Vec3 offset = target - node().Position();
    const float angle = std::atan2(offset.y, offset.x) * kDegreesPerRadian;
    // A line a frame: written into a buffer on the stack so the frame allocates nothing.
    std::array<char, 48> line{};
    // The size returned is the full untruncated length, so it is capped at the buffer's size
    // before use.
    const auto written = fmt::format_to_n(line.data(), line.size(), "Angle:{}", angle);
    for (engine::Particle& particle : mp) {
        particle.position = target;
        engine::Log::Write(std::string_view(line.data(), std::min(written.size, line.size())));
        // A target straight above has angle 90 and gives rotation 0; one to the right gives 90.
        particle.rotation = 90.0f - angle;
    }
    ps->SetParticles(mp);
}

}  // namespace quiver::game
