#include "game/playthrough/careful_player.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/math/vectors.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "game/enemies/enemy_controller.h"
#include "game/level/game_manager.h"
#include "game/level/player.h"

namespace quiver::testing {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::EnemyController;
using game::GameManager;

constexpr float kDragPixels = 200.0f;          // beyond the 56.25 px that gives full speed
constexpr float kShootRange = 85.0f;           // a little inside the archer's firing range
constexpr float kTooClose = 22.0f;             // back off from an enemy nearer than this
constexpr float kHiddenShooterRange = 110.0f;  // wait for a shooter behind cover this near
constexpr long kPatienceFrames = 240;
constexpr float kThreatAhead = 90.0f;  // how far along its flight a shot is watched
constexpr float kThreatWidth = 12.0f;  // shots kill within 10 units of the archer

}  // namespace

void CarefulPlayer::Act(long frame) {
    if (!started_) {
        if (frame == 5) {
            Press(frame, {kPressX, kPressY});
        } else if (frame == 6) {
            Release(frame, {kPressX, kPressY});
            started_ = true;
        }
        return;
    }
    const game::Player* archer = nullptr;
    if (EnemyController* enemies = EnemyController::instance.Get()) {
        archer = enemies->player.Get();
    }
    if (archer == nullptr || archer->finish || archer->isdead != 0) {
        if (holding_) {
            Release(frame, pointer_);
        }
        return;
    }
    const Vec2 step = Decide();
    const Vec2 drag = Vec2(kPressX, kPressY) + step * kDragPixels;
    const Vec2 target(std::round(drag.x), std::round(drag.y));
    if (!holding_) {
        // A fresh touch starts still; the drag follows on the next tick.
        Press(frame, {kPressX, kPressY});
        return;
    }
    if (target != pointer_) {
        Move(frame, target);
    }
}

Vec2 CarefulPlayer::Decide() {
    const EnemyController& enemies = *EnemyController::instance.Get();
    const Vec3 archer = enemies.player->node().Position();
    float nearest = 1e9f;
    Vec3 nearestPosition{0.0f};
    bool hiddenShooter = false;
    float hiddenDistance = 1e9f;
    for (const game::Enemy& enemy : enemies.enemy) {
        if (!enemy.isactivated || enemy.isdead || !enemy.en) {
            continue;
        }
        const Vec3 position = enemy.en->Position();
        const float distance = glm::length(Vec2(position - archer));
        if (enemy.health >= 2 && distance < kHiddenShooterRange && !InSight(archer, position)) {
            hiddenShooter = true;
            hiddenDistance = std::min(hiddenDistance, distance);
        }
        if (distance < nearest) {
            nearest = distance;
            nearestPosition = position;
        }
    }
    // A touch kills at once, so getting away from a near enemy comes before any shot.
    const bool seen = nearest < kShootRange && InSight(archer, nearestPosition);
    if ((seen && nearest < kTooClose) || nearest < kTooClose * 0.5f) {
        return Flee(archer);
    }
    const Vec2 dodge = Dodge(archer);
    if (dodge != Vec2(0.0f)) {
        return dodge;
    }
    if (seen) {
        return Vec2(0.0f);  // stand and shoot
    }
    // Wait a while for a shooter to come out of cover, but not for ever: some stay stuck.
    waited_ = hiddenShooter ? waited_ + 1 : 0;
    if (hiddenShooter && waited_ % (2 * kPatienceFrames) < kPatienceFrames) {
        // Keep some room, so it comes out where the arrows reach it before it reaches us.
        return hiddenDistance < kTooClose * 2.0f ? Vec2(0.0f, -1.0f) : Vec2(0.0f);
    }
    return Walk(archer);
}

Vec2 CarefulPlayer::Flee(const Vec3& archer) const {
    // Away from every enemy near enough to matter, the nearest counting most.
    Vec2 away{0.0f};
    for (const game::Enemy& enemy : EnemyController::instance->enemy) {
        if (!enemy.isactivated || enemy.isdead || !enemy.en) {
            continue;
        }
        const Vec2 offset = Vec2(archer - enemy.en->Position());
        const float distance = glm::length(offset);
        if (distance < 2.0f * kTooClose && distance > 0.0f) {
            away += offset / (distance * distance);
        }
    }
    away = engine::UnitVector(away);
    // A wall right there would pin the archer: slide along it instead.
    if (engine::Physics2D::Raycast(Vec2(archer), away, 5.0f)) {
        const Vec2 left(-away.y, away.x);
        away = engine::Physics2D::Raycast(Vec2(archer), left, 5.0f) ? -left : left;
    }
    return away;
}

bool CarefulPlayer::InSight(const Vec3& archer, const Vec3& enemy) {
    // Arrows leave from either side of the bow, so both lanes must be clear.
    const Vec2 between = Vec2(enemy - archer);
    const float distance = glm::length(between);
    const Vec2 along = between / distance;
    const Vec2 side(-along.y * 2.5f, along.x * 2.5f);
    for (const Vec2 start : {Vec2(archer), Vec2(archer) + side, Vec2(archer) - side}) {
        if (engine::Physics2D::Raycast(start, along, distance)) {
            return false;
        }
    }
    return true;
}

Vec2 CarefulPlayer::Dodge(const Vec3& archer) const {
    const EnemyController& enemies = *EnemyController::instance.Get();
    for (std::size_t k = 0; k < EnemyController::kEnemyBullets; ++k) {
        if (!enemies.ebulletdata[k].isactive) {
            continue;
        }
        const Vec2 flight = engine::UnitVector(Vec2(enemies.ebulletdata[k].dir));
        const Vec2 toArcher = Vec2(archer) - Vec2(enemies.ebullets[k].position);
        const float along = glm::dot(toArcher, flight);
        if (along <= 0.0f || along > kThreatAhead) {
            continue;
        }
        const Vec2 offset = toArcher - flight * along;
        if (glm::length(offset) > kThreatWidth) {
            continue;
        }
        Vec2 away =
            glm::length(offset) > 0.5f ? engine::UnitVector(offset) : Vec2(-flight.y, flight.x);
        // A wall on that side leaves no room: step the other way across the shot.
        if (engine::Physics2D::Raycast(Vec2(archer), away, 8.0f)) {
            away = -away;
        }
        return away;
    }
    return Vec2(0.0f);
}

Vec2 CarefulPlayer::Walk(const Vec3& archer) const {
    // Three rays a body's width apart, so the archer never grazes a corner on its way up.
    for (float side : {0.0f, -3.0f, 3.0f}) {
        const Vec2 origin(archer.x + side, archer.y);
        const engine::RaycastHit2D ahead = engine::Physics2D::Raycast(origin, {0, 1}, 14.0f);
        if (!ahead || ahead.distance <= 0.0f || ahead.node->name() == "FINISH") {
            continue;  // open, or a side wall the outer ray starts in
        }
        const engine::Bounds2D box = ahead.collider->WorldBounds();
        const float left = archer.x - box.min.x;
        const float right = box.max.x - archer.x;
        const bool goLeft = (left < right && box.min.x > -48.0f) || box.max.x > 48.0f;
        return {goLeft ? -1.0f : 1.0f, 0.0f};
    }
    // Near the end, line up with the finish marker so the archer walks onto it.
    return engine::UnitVector(Vec2(FinishX(archer) - archer.x, 4.0f));
}

float CarefulPlayer::FinishX(const Vec3& archer) {
    const engine::RaycastHit2D ahead = engine::Physics2D::Raycast(Vec2(archer), {0, 1}, 100.0f);
    if (ahead && ahead.node != nullptr && ahead.node->name() == "FINISH") {
        return ahead.node->Position().x;
    }
    const engine::Scene* scene = engine::SceneManager::ActiveScene();
    const engine::Node* finish = scene != nullptr ? scene->FindActive("FINISH") : nullptr;
    if (finish != nullptr && finish->Position().y - archer.y < 80.0f) {
        return finish->Position().x;
    }
    return archer.x;
}

void CarefulPlayer::Press(long frame, Vec2 screen) {
    engine::Input::QueueDown(screen);
    script_.push_back(fmt::format("{} down {} {}", frame, screen.x, screen.y));
    holding_ = true;
    pointer_ = screen;
}

void CarefulPlayer::Move(long frame, Vec2 screen) {
    engine::Input::QueueMove(screen);
    script_.push_back(fmt::format("{} move {} {}", frame, screen.x, screen.y));
    pointer_ = screen;
}

void CarefulPlayer::Release(long frame, Vec2 screen) {
    engine::Input::QueueUp(screen);
    script_.push_back(fmt::format("{} up {} {}", frame, screen.x, screen.y));
    holding_ = false;
}

}  // namespace quiver::testing
