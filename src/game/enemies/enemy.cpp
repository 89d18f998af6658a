/*
 * Moves, kills and revives one enemy record, whose scene node holds its position and, as its name,
 * its starting hit points. The controller calls Simulate on enemies that are awake, and Disable
 * once hits bring health to 0. Disable sets isdead, which stops Simulate until Reset clears it.
 */
#include "game/enemies/enemy.h"

#include <cmath>

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/math/euler_about_x.h"
#include "engine/math/vectors.h"
#include "game/common/angles.h"
#include "game/common/hit_points.h"
#include "game/enemies/enemy_controller.h"

namespace quiver::game {
namespace {

constexpr float kSeekDamping = 0.75f;
// Euler (a, 90, -90) turns the model's forward onto the heading a in the play field.
const engine::EulerAboutX kFacing(90.0f, -90.0f);

}  // namespace

void Enemy::Simulate() {
    if (isdead || !en || !player) {
        return;
    }
    const engine::Vec3 at = en->Position();
    const engine::Vec3 toward = engine::UnitVector(player->Position() - at);
    // With a steady direction the speed settles where v = (v + espeed) * 0.75, at three times
    // espeed.
    vel = (vel + toward * EnemyController::espeed) * kSeekDamping;
    // The step is vel itself, not scaled by frame time, so pace follows the number of calls.
    en->SetPosition(at + vel);
    // With y negated, movement along +y gives a heading of -90 degrees.
    const float heading = std::atan2(-vel.y, vel.x) * kDegreesPerRadian;
    en->SetRotation(kFacing(heading));
}

void Enemy::Reset() {
    // The flags clear before the node check, so a record without a node is reset too.
    isactivated = false;
    oncollision = false;
    isdead = false;
    if (!en) {
        return;
    }
    en->SetPosition(initpos);
    en->SetActive(true);
    // Hits count health down in place, so the full value is read back from the name.
    health = HealthFromName(en->name());
}

void Enemy::Disable() {
    isdead = true;
    if (en) {
        en->SetActive(false);
    }
}

std::uint8_t Enemy::HealthFromName(std::string_view name) {
    if (const std::optional<std::uint8_t> hitPoints = HitPointsInName(name)) {
        return *hitPoints;
    }
    engine::Log::Write("enemy \"" + std::string(name) +
                       "\": the name is not a hit point count from 0 to 255; it gets " +
                       std::to_string(kHitPointsOfAnOddName));
    return kHitPointsOfAnOddName;
}

void Enemy::Describe(engine::FieldList<Enemy>& f) {
    f.Field("vel", &Enemy::vel);
    f.Field("speed", &Enemy::speed);
    f.Field("en", &Enemy::en);
    f.Field("player", &Enemy::player);
    f.Field("oncollision", &Enemy::oncollision);
    f.Field("isdead", &Enemy::isdead);
    f.Field("isactivated", &Enemy::isactivated);
    f.Field("leftbound", &Enemy::leftbound);
    f.Field("rightbound", &Enemy::rightbound);
    f.Field("topbound", &Enemy::topbound);
    f.Field("bottbound", &Enemy::bottbound);
    f.Field("maxmag", &Enemy::maxmag);
    f.Field("initpos", &Enemy::initpos);
    f.Field("health", &Enemy::health);
}

}  // namespace quiver::game
