/*
 * Turns the archer's change from alive to dead into a short staged effect, and its change back
 * into a clean-up. Each tick compares the death flag with the last tick's: the first dead tick
 * finds the cause and places the effects, and every dead tick then advances one counter that
 * drives burst, ring and camera. Orb states are copied at the end of each tick, because an orb
 * that hit is recognised by having been in flight a tick ago and being inactive now.
 */
#include "game/look/death_mark.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/type_registry.h"
#include "engine/math/vectors.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/level/player.h"

namespace quiver::game {
namespace {

constexpr float kOrbReach = 12.0f;  // an orb that vanished this near the archer hit it
constexpr float kBurstSize = 14.0f;
constexpr float kRingSize = 9.0f;
constexpr float kAboveGround = -0.3f;  // the ground is z 0, up is -z
constexpr float kRadiansPerDegree = 0.01745329f;

}  // namespace

void DeathMark::Describe(engine::TypeBuilder<DeathMark>& t) {
    t.Field("player", &DeathMark::player);
    t.Field("enemyController", &DeathMark::enemyController);
    t.Field("burst", &DeathMark::burst);
    t.Field("marker", &DeathMark::marker);
    t.Field("trail", &DeathMark::trail);
    t.Field("causeLabel", &DeathMark::causeLabel);
    t.Field("orbCause", &DeathMark::orbCause);
    t.Field("touchCause", &DeathMark::touchCause);
}

void DeathMark::OnEnable() {
    // With this false, enabling the component while the archer is already dead starts the sequence
    // afresh.
    wasDead_ = false;
    // Clearing the flags is enough to drop old orbs, since their stored positions are read only
    // where a flag is set.
    flying_.fill(false);
}

void DeathMark::Update() {
    const Player* archer = player.Get();
    if (archer == nullptr) {
        return;
    }
    const bool dead = archer->isdead != 0;
    if (dead && !wasDead_) {
        Begin(*archer);
    } else if (!dead && wasDead_) {
        Clear();
    }
    wasDead_ = dead;
    if (dead) {
        Animate();
    }
    // Must stay last: Begin needs the orbs as they were one tick earlier, and copying them sooner
    // would hide the one that just vanished.
    Remember();
}

void DeathMark::Begin(const Player& archer) {
    const engine::Vec3 fell = archer.node().Position();
    ticks_ = 0;
    if (archer.cam) {
        // Shake and zoom both place the camera relative to this saved point, so their offsets
        // never add up from tick to tick.
        cameraRest_ = archer.cam->node().Position();
    }
    if (burst) {
        burst->SetPosition(fell + engine::Vec3(0.0f, 0.0f, -2.0f));
        burst->SetActive(true);
    }
    // Stays at the archer when neither an orb nor a valid nearest enemy is found, so the ring then
    // marks the place of the fall.
    engine::Vec3 cause = fell;
    engine::Vec3 flight{0.0f};
    const bool orb = KillingOrb(fell, cause, flight);
    if (!orb) {
        const EnemyController* enemies = enemyController.Get();
        if (enemies != nullptr && enemies->nearid >= 0 &&
            static_cast<std::size_t>(enemies->nearid) < enemies->enemy.size() &&
            enemies->enemy[enemies->nearid].en) {
            cause = enemies->enemy[enemies->nearid].en->Position();
        }
    }
    focus_ = (fell + cause) * 0.5f;
    NameCause(orb);
    if (marker) {
        marker->SetPosition({cause.x, cause.y, kAboveGround});
        marker->SetActive(true);
    }
    if (trail) {
        trail->SetActive(orb);
        // The streak points back the way the orb came.
        const float heading = std::atan2(flight.y, flight.x) / kRadiansPerDegree;
        // A flight along +x has heading 0 and turns the streak to 90 degrees; one along +y gives
        // 180.
        trail->SetEuler({0.0f, 0.0f, heading + 90.0f});
    }
}

bool DeathMark::KillingOrb(const engine::Vec3& archer, engine::Vec3& where,
                           engine::Vec3& flight) const {
    const EnemyController* enemies = enemyController.Get();
    if (enemies == nullptr) {
        return false;
    }
    // Doubles as the reach limit and the best distance so far: of orbs that vanished 9 and 5 units
    // away the one at 5 wins in either order, and one at exactly 12 does not count.
    float nearest = kOrbReach;
    bool found = false;
    for (std::size_t k = 0; k < EnemyController::kEnemyBullets; ++k) {
        if (!flying_[k] || enemies->ebulletdata[k].isactive) {
            continue;
        }
        // Measured in the ground plane only; height is dropped.
        const float distance = glm::length(engine::Vec2(orbs_[k] - archer));
        if (distance < nearest) {
            nearest = distance;
            where = orbs_[k];
            flight = flights_[k];
            found = true;
        }
    }
    return found;
}

void DeathMark::Animate() {
    ++ticks_;
    if (burst) {
        const float t = static_cast<float>(ticks_) / kBurstTicks;
        if (t >= 1.0f) {
            burst->SetActive(false);
        } else if (auto* look = burst->GetComponent<engine::MeshRenderer>()) {
            // The square root makes it swell fast and then slow: at tick 5 of 20, t is 0.25 and
            // the size already 7 of 14.
            burst->SetLocalScale(engine::Vec3(kBurstSize * std::sqrt(t)));
            look->color.a = 0.85f * (1.0f - t);
        }
    }
    if (marker) {
        const float pulse = 1.0f + 0.15f * std::sin(static_cast<float>(ticks_) * 0.25f);
        marker->SetLocalScale(engine::Vec3(kRingSize * pulse, kRingSize * pulse, 1.0f));
    }
    const Player* archer = player.Get();
    if (archer == nullptr || !archer->cam) {
        return;
    }
    // The strength falls linearly to zero at tick 24, so the zoom starts from the rest position
    // without a jump.
    if (ticks_ <= kShakeTicks) {
        const float left = 1.0f - static_cast<float>(ticks_) / kShakeTicks;
        const float phase = static_cast<float>(ticks_);
        const engine::Vec3 offset(std::sin(phase * 1.9f), std::cos(phase * 2.7f), 0.0f);
        archer->cam->node().SetPosition(cameraRest_ + offset * (kShake * left));
    } else {
        CloseIn(archer->cam->node(), archer->cameradiff);
    }
}

void DeathMark::CloseIn(engine::Node& camera, const engine::Vec3& followOffset) const {
    // The same view direction, nearer, centred between the archer and its killer.
    const float t = std::min(1.0f, static_cast<float>(ticks_ - kShakeTicks) / kZoomTicks);
    // Cubic ease-out: halfway through the zoom, at tick 44, 0.875 of the way is covered; from tick
    // 64 on the camera holds its closest point.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    const engine::Vec3 close = focus_ - followOffset * kZoom;
    camera.SetPosition(cameraRest_ + (close - cameraRest_) * eased);
}

void DeathMark::NameCause(bool orb) {
    // The label's text is as long as the longest cause from the scene on, so this copy fits.
    if (engine::Text* label = causeLabel.Get()) {
        label->text = orb ? orbCause : touchCause;
    }
}

void DeathMark::Clear() {
    for (const engine::Handle<engine::Node>& part : {burst, marker}) {
        if (part) {
            part->SetActive(false);
        }
    }
}

void DeathMark::Remember() {
    const EnemyController* enemies = enemyController.Get();
    if (enemies == nullptr) {
        return;
    }
    // Every slot is copied, active or not; the flag alone decides whether KillingOrb looks at it.
    for (std::size_t k = 0; k < EnemyController::kEnemyBullets; ++k) {
        flying_[k] = enemies->ebulletdata[k].isactive;
        orbs_[k] = enemies->ebullets[k].position;
        flights_[k] = enemies->ebulletdata[k].dir;
    }
}

}  // namespace quiver::game
