/*
 * Keeps a vector sized to the room granted, its first count_ elements live, and the size of all
 * such vectors summed in the static inUse_. Fit changes a room's share and Release returns it, so
 * any new code that resizes the vector must adjust inUse_ too.
 */
#include "engine/fx/particle_room.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/data/scene_limits.h"

namespace quiver::engine {

std::size_t ParticleRoom::inUse_ = 0;
bool ParticleRoom::shortageLogged_ = false;

ParticleRoom::ParticleRoom(const ParticleRoom& other) {
    *this = other;
}

ParticleRoom& ParticleRoom::operator=(const ParticleRoom& other) {
    if (this != &other) {
        // Returning the old share first lets the copy draw on it again.
        Release();
        Fit(other.size());
        Assign(other.Live());
    }
    return *this;
}

ParticleRoom::~ParticleRoom() {
    Release();
}

std::size_t ParticleRoom::Fit(std::size_t wanted) {
    if (wanted == particles_.size()) {
        return wanted;
    }
    // This room's own share is left out, as it can be reused. If the limit were 1000, with 900 in
    // use and 200 of them here, the others hold 700 and this room may have 300.
    const std::size_t othersHold = inUse_ - particles_.size();
    const std::size_t left = SceneLimits::kMaxParticlesInAll - othersHold;
    const std::size_t room = std::min(wanted, left);
    if (room < wanted && !shortageLogged_) {
        shortageLogged_ = true;
        Log::Write(fmt::format(
            "Particles: all emitters together hold at most {}; an emitter asking for {} gets {}",
            SceneLimits::kMaxParticlesInAll, wanted, room));
    }
    particles_.resize(room);
    // Shrinking with resize alone would keep the old capacity.
    particles_.shrink_to_fit();
    inUse_ = othersHold + room;
    count_ = std::min(count_, room);
    return room;
}

std::size_t ParticleRoom::Add(std::size_t wanted, const Particle& particle) {
    // Fit and Assign keep count_ within the vector's size, so this subtraction cannot wrap.
    const std::size_t added = std::min(wanted, particles_.size() - count_);
    std::fill_n(particles_.begin() + static_cast<std::ptrdiff_t>(count_), added, particle);
    count_ += added;
    return added;
}

std::size_t ParticleRoom::Assign(std::span<const Particle> particles) {
    count_ = std::min(particles.size(), particles_.size());
    std::copy_n(particles.begin(), count_, particles_.begin());
    return count_;
}

void ParticleRoom::Release() {
    inUse_ -= particles_.size();
    particles_ = {};
    count_ = 0;
}

}  // namespace quiver::engine
