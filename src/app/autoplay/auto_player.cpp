#include "app/autoplay/auto_player.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/math/vectors.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/play_view.h"

namespace quiver::app {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::PlayView;

constexpr float kDragPixels = 200.0f;          // beyond the 56.25 px that gives full speed
constexpr float kShootRange = 85.0f;           // a little inside the archer's firing range
constexpr float kTooClose = 22.0f;             // back off from an enemy nearer than this
constexpr float kCautionStep = 6.0f;           // more room kept on every retry
constexpr float kHiddenShooterRange = 110.0f;  // wait for a shooter behind cover this near
constexpr std::int64_t kPatienceFrames = 600;
constexpr float kStandoff = 45.0f;  // how near a hidden shooter it comes, at first
constexpr float kStandoffSlack = 15.0f;
constexpr int kDirections = 16;      // the ways a step may go when the planned one is not safe
constexpr float kLookAhead = 40.0f;  // route points further than this are not aimed at
constexpr float kOffRoute = 12.0f;   // further than this from the route means replanning
constexpr float kFinishApproach = 5.0f;
constexpr std::int64_t kRetryWait = 180;  // the fail panel's buttons pop in first

/// The retry button of the fail panel: a descendant named "Retry" with a button.
const engine::Node* FindRetry(const engine::Node& node) {
    if (node.name() == "Retry" && node.GetComponent<engine::Button>() != nullptr) {
        return &node;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (const engine::Node* found = FindRetry(*node.Child(i))) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void AutoPlayer::Act(std::int64_t frame) {
    if (!started_) {
        Start(frame);
        return;
    }
    if (!PlayView::InPlay() || PlayView::ArcherFinished()) {
        if (holding_) {
            Release(frame, pointer_);
        }
        return;
    }
    if (PlayView::ArcherDead()) {
        Retry(frame);
        return;
    }
    if (dead_) {
        // Back at the start after a retry: the old route is stale.
        dead_ = false;
        route_.clear();
    }
    Steer(frame);
}

void AutoPlayer::Start(std::int64_t frame) {
    // The tap that clears the start overlay.
    if (frame == 5) {
        Press(frame, {kPressX, kPressY});
    } else if (frame == 6) {
        Release(frame, {kPressX, kPressY});
        started_ = true;
    }
}

void AutoPlayer::Retry(std::int64_t frame) {
    if (!dead_) {
        dead_ = true;
        deadFrames_ = 0;
    }
    if (holding_) {
        Release(frame, pointer_);
        return;
    }
    const engine::Node* panel = PlayView::FailPanelShowing();
    if (panel == nullptr) {
        return;
    }
    if (++deadFrames_ < kRetryWait) {
        return;
    }
    const engine::Node* retry = FindRetry(*panel);
    const auto* rect = retry != nullptr ? retry->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;  // no way back in; the attempt runs out of time
    }
    const Vec2 center = rect->ScreenRect().Center();
    Press(frame, {std::round(center.x), std::round(center.y)});
    deadFrames_ = -1;  // the release follows on the next tick
}

void AutoPlayer::Steer(std::int64_t frame) {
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

float AutoPlayer::TooClose() const {
    return kTooClose + kCautionStep * static_cast<float>(caution_);
}

float AutoPlayer::Standoff() const {
    return kStandoff + 2.0f * kCautionStep * static_cast<float>(caution_);
}

Vec2 AutoPlayer::Decide() {
    const Vec3 archer = PlayView::ArcherPosition();
    PlayView::AwakeEnemies(foes_);
    forecast_.Observe(foes_, archer);
    return Safest(archer, Intend(archer));
}

Vec2 AutoPlayer::Intend(const Vec3& archer) {
    float nearest = 1e9f;
    Vec3 nearestPosition{0.0f};
    bool hiddenShooter = false;
    float hiddenDistance = 1e9f;
    Vec3 hiddenPosition{0.0f};
    for (const PlayView::Foe& foe : foes_) {
        const Vec3 position = foe.position;
        const float distance = glm::length(Vec2(position - archer));
        if (foe.shoots && distance < kHiddenShooterRange && !InSight(archer, position)) {
            hiddenShooter = true;
            if (distance < hiddenDistance) {
                hiddenDistance = distance;
                hiddenPosition = position;
            }
        }
        if (distance < nearest) {
            nearest = distance;
            nearestPosition = position;
        }
    }
    // A touch kills at once, so getting away from a near enemy comes before any shot.
    const bool seen = nearest < kShootRange && InSight(archer, nearestPosition);
    if ((seen && nearest < TooClose()) || nearest < TooClose() * 0.5f) {
        return Flee(archer);
    }
    if (seen) {
        return Vec2(0.0f);  // stand and shoot
    }
    // A shooter behind cover comes out where the wall ends: wait for it at a distance the
    // arrows cover, but not for ever, since some stay stuck.
    waited_ = hiddenShooter ? waited_ + 1 : 0;
    if (hiddenShooter && waited_ < kPatienceFrames * (1 + caution_)) {
        const Vec2 toward = engine::UnitVector(Vec2(hiddenPosition - archer));
        if (hiddenDistance < Standoff()) {
            return -toward;
        }
        const Vec2 step = Walk(archer);
        return hiddenDistance < Standoff() + kStandoffSlack && glm::dot(step, toward) > 0.0f
                   ? Vec2(0.0f)
                   : step;
    }
    return Walk(archer);
}

Vec2 AutoPlayer::Safest(const Vec3& archer, Vec2 intended) const {
    if (forecast_.Quiet(archer)) {
        return intended;
    }
    // The intended step if nothing reaches the archer on it sooner than on any other; else
    // the way that stays clear longest, nearest the intended one.
    Vec2 best = intended;
    int bestTicks = forecast_.TicksToHit(archer, intended);
    float bestLean = 2.0f;
    for (int i = -1; i < kDirections && bestTicks < ThreatForecast::kHorizon; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kDirections;
        const Vec2 way = i < 0 ? Vec2(0.0f) : Vec2(std::cos(angle), std::sin(angle));
        const int ticks = forecast_.TicksToHit(archer, way);
        const float lean = glm::dot(way, intended);
        if (ticks > bestTicks || (ticks == bestTicks && lean > bestLean)) {
            best = way;
            bestTicks = ticks;
            bestLean = lean;
        }
    }
    return best;
}

Vec2 AutoPlayer::Flee(const Vec3& archer) const {
    // Away from every enemy near enough to matter, the nearest counting most.
    Vec2 away{0.0f};
    for (const PlayView::Foe& foe : foes_) {
        const Vec2 offset = Vec2(archer - foe.position);
        const float distance = glm::length(offset);
        if (distance < 2.0f * TooClose() && distance > 0.0f) {
            away += offset / (distance * distance);
        }
    }
    away = engine::UnitVector(away);
    // A wall right there would pin the archer: turn the least that leaves room to run.
    for (const float turn : {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.57f, -1.57f, 2.2f, -2.2f}) {
        const Vec2 way(away.x * std::cos(turn) - away.y * std::sin(turn),
                       away.x * std::sin(turn) + away.y * std::cos(turn));
        if (!engine::Physics2D::Raycast(Vec2(archer), way, 6.0f)) {
            return way;
        }
    }
    return away;
}

bool AutoPlayer::InSight(const Vec3& archer, const Vec3& enemy) {
    // Arrows leave from either side of the bow, so both lanes must be clear.
    const Vec2 between = Vec2(enemy - archer);
    const float distance = glm::length(between);
    if (distance <= 0.0f) {
        return true;
    }
    const Vec2 along = between / distance;
    const Vec2 side(-along.y * 2.5f, along.x * 2.5f);
    for (const Vec2 start : {Vec2(archer), Vec2(archer) + side, Vec2(archer) - side}) {
        if (engine::Physics2D::Raycast(start, along, distance)) {
            return false;
        }
    }
    return true;
}

bool AutoPlayer::Replan(const Vec3& archer) {
    const engine::Scene* scene = engine::SceneManager::ActiveScene();
    finish_ = scene != nullptr ? scene->FindActive("FINISH") : nullptr;
    if (finish_ == nullptr) {
        return false;
    }
    planner_.Measure(finish_);
    const Vec2 gate(finish_->Position());
    // The finish counts when a straight ray meets its marker, so stand just off one side.
    for (const Vec2 side : {Vec2(0, -1), Vec2(-1, 0), Vec2(1, 0), Vec2(0, 1)}) {
        route_ = planner_.Plan(Vec2(archer), gate + side * kFinishApproach);
        if (!route_.empty()) {
            break;
        }
    }
    along_ = 0;
    return true;
}

bool AutoPlayer::Pursue(Vec2 archer, Vec2& aim) {
    // Follow the closest route point near the one reached so far, then aim as far ahead as
    // the way is straight.
    std::size_t closest = along_;
    float closestDistance = 1e9f;
    const std::size_t window = std::min(route_.size(), along_ + 80);
    for (std::size_t i = along_; i < window; ++i) {
        const float distance = glm::length(route_[i] - archer);
        if (distance < closestDistance) {
            closest = i;
            closestDistance = distance;
        }
    }
    if (closestDistance > kOffRoute) {
        return false;
    }
    along_ = closest;
    aim = route_[closest];
    for (std::size_t i = closest; i < route_.size(); ++i) {
        if (glm::length(route_[i] - archer) > kLookAhead || !planner_.Clear(archer, route_[i])) {
            break;
        }
        aim = route_[i];
    }
    return true;
}

Vec2 AutoPlayer::Walk(const Vec3& archer) {
    if (route_.empty() && !Replan(archer)) {
        return {0.0f, 1.0f};  // no finish marker: all a player can do is go on
    }
    const Vec2 here(archer);
    Vec2 aim{0.0f};
    if (!route_.empty() && !Pursue(here, aim)) {
        Replan(archer);
        if (route_.empty() || !Pursue(here, aim)) {
            aim = route_.empty() ? Vec2(finish_->Position()) : route_.front();
        }
    }
    if (route_.empty() || glm::length(route_.back() - here) < 1.5f) {
        aim = Vec2(finish_->Position());  // at the gate: step onto the marker
    }
    return engine::UnitVector(aim - here);
}

void AutoPlayer::Press(std::int64_t frame, Vec2 screen) {
    engine::Input::QueueDown(screen);
    script_.push_back(fmt::format("{} down {} {}", frame, screen.x, screen.y));
    holding_ = true;
    pointer_ = screen;
}

void AutoPlayer::Move(std::int64_t frame, Vec2 screen) {
    engine::Input::QueueMove(screen);
    script_.push_back(fmt::format("{} move {} {}", frame, screen.x, screen.y));
    pointer_ = screen;
}

void AutoPlayer::Release(std::int64_t frame, Vec2 screen) {
    engine::Input::QueueUp(screen);
    script_.push_back(fmt::format("{} up {} {}", frame, screen.x, screen.y));
    holding_ = false;
}

}  // namespace quiver::app
