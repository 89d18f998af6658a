#include "app/autoplay/threat_forecast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/math/vectors.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/raycast_hit_2d.h"

namespace quiver::app {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kArcherStep = 0.75f;         // the archer's full speed per tick
constexpr int kSpeedUpTicks = 3;             // it eases onto its target point
constexpr float kWallMargin = 2.0f;          // walls stop it this far off
constexpr float kOrbReach2 = 11.5f * 11.5f;  // an orb kills within 10, with room to spare
constexpr float kTouchReach2 = 8.0f * 8.0f;  // a touch kills within about 5.5
constexpr float kNearEnough = 60.0f;         // enemies further than this cannot touch in time

}  // namespace

void ThreatForecast::Observe(const std::vector<game::PlayView::Foe>& enemies, const Vec3& archer) {
    orbs_.clear();
    chasers_.clear();
    const float speed = game::PlayView::OrbSpeed();
    game::PlayView::OrbsInFlight(inFlight_);
    for (const game::PlayView::Orb& orb : inFlight_) {
        if (speed <= 0.0f) {
            break;
        }
        const Vec3 position = orb.position;
        const Vec3 step = orb.direction * speed;
        const float flat = glm::length(Vec2(step));
        int life = static_cast<int>((game::PlayView::kOrbRange - orb.travelled) / speed);
        if (flat > 0.0f) {
            const engine::RaycastHit2D wall = engine::Physics2D::Raycast(
                Vec2(position), Vec2(step) / flat, flat * static_cast<float>(kHorizon));
            if (wall) {
                life = std::min(life, static_cast<int>(wall.distance / flat));
            }
        }
        orbs_.push_back({position, step, life});
    }
    for (const game::PlayView::Foe& enemy : enemies) {
        // One pressed against a wall stays there: only those with a clear run can touch.
        const Vec3 position = enemy.position;
        const Vec2 run = Vec2(archer - position);
        const float distance = glm::length(run);
        if (distance < kNearEnough &&
            (distance <= 0.0f ||
             !engine::Physics2D::Raycast(Vec2(position), run / distance, distance))) {
            chasers_.push_back(position);
        }
    }
    // Enemies settle at three times their seek step.
    chaserSpeed_ = 3.0f * game::PlayView::SeekStep();
}

bool ThreatForecast::Quiet(const Vec3& archer) const {
    if (!orbs_.empty()) {
        return false;
    }
    return std::none_of(chasers_.begin(), chasers_.end(), [&](const Vec3& chaser) {
        return glm::length(Vec2(chaser - archer)) < kNearEnough * 0.5f;
    });
}

Vec3 ThreatForecast::Walked(const Vec3& archer, Vec2 direction, float room, int tick) const {
    const float travel =
        std::min(room, kArcherStep * static_cast<float>(std::max(0, tick - kSpeedUpTicks)));
    return archer + Vec3(direction * travel, 0.0f);
}

int ThreatForecast::TicksToHit(const Vec3& archer, Vec2 direction) const {
    float room = 0.0f;
    if (direction != Vec2(0.0f)) {
        const engine::RaycastHit2D wall =
            engine::Physics2D::Raycast(Vec2(archer), direction, kArcherStep * kHorizon);
        room = wall ? std::max(0.0f, wall.distance - kWallMargin) : kArcherStep * kHorizon;
    }
    for (int tick = 1; tick < kHorizon; ++tick) {
        const Vec3 at = Walked(archer, direction, room, tick);
        for (const Orb& orb : orbs_) {
            if (tick <= orb.life) {
                const Vec3 offset = orb.position + orb.step * static_cast<float>(tick) - at;
                if (glm::dot(offset, offset) < kOrbReach2) {
                    return tick;
                }
            }
        }
        for (const Vec3& chaser : chasers_) {
            const Vec2 gap = Vec2(at - chaser);
            const float distance = glm::length(gap);
            if (distance > kNearEnough) {
                continue;
            }
            // It runs straight at the archer; only the gap it closes matters.
            const float closed = distance - chaserSpeed_ * static_cast<float>(tick);
            if (closed * closed < kTouchReach2) {
                return tick;
            }
        }
    }
    return kHorizon;
}

}  // namespace quiver::app
