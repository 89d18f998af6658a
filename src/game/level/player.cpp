/*
 * Moves the archer frame by frame from pointer drags and keeps the camera, walk animation, walls
 * and finish in step with it. Update reads the pointer, SteerByDrag pushes the goal fpos ahead and
 * draws the node after it, and the step made since the last frame selects the walk state.
 * CameraUpdate, CheckBounds and FaceAimTarget follow in that order; CheckBounds has the last word
 * on position and pulls fpos back at a wall. While the game is paused or finish is set, Update
 * returns at once, and a death is handled in a single frame.
 */
#include "game/level/player.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <glm/geometric.hpp>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/fx/animator.h"
#include "engine/math/rotation.h"
#include "engine/math/vectors.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/common/speed_factors.h"
#include "game/level/collisions.h"
#include "game/level/game_manager.h"

namespace quiver::game {
namespace {

using engine::Vec2;
using engine::Vec3;

// Steering: a drag of this many pixels makes one world unit of step per frame.
constexpr float kPixelsPerUnit = 75.0f;
// In world units: 0.25 * 75 is a drag of 18.75 pixels, and up to that length the drag sets no new
// step.
constexpr float kDeadZone = 0.25f;
// Share of the gap to fpos closed per frame: a gap of 1 shrinks to 0.75, then to 0.5625.
constexpr float kFollow = 0.25f;
// Change of stimer per frame; from 0 the effect reaches full size in the seventh frame, as 7 *
// 0.15 passes 1.
constexpr float kEffectGrowth = 0.15f;
constexpr float kEffectSpin = 5.0f;
constexpr float kEffectSize = 12.0f;
// Limit on the dot product of facing and walking direction; within 0.25 either way the two are at
// least about 75 degrees apart.
constexpr float kSideways = 0.25f;
constexpr float kWalkSpeedFloor = 0.1f;
constexpr float kWalkSpeedScale = 1.15f;
constexpr std::uint8_t kFrameCycle = 10;

// Speed switch: normal speed and slow motion.
constexpr std::uint8_t kNormalSpeed = 1;
constexpr std::uint8_t kSlowMotion = 0;
constexpr float kSlowTimeScale = 0.1f;
constexpr float kSlowOverlayAlpha = 0.75f;

// Walls and finish.
constexpr float kRayLength = 100.0f;
constexpr float kWallMargin = 2.0f;
constexpr float kNoWall = -1.0f;
// Compared with a squared distance, so the finish counts from about 12.2 units away.
constexpr float kFinishRadiusSquared = 150.0f;
constexpr float kCameraEasing = 0.15f;
// Left, right, up, down: CheckBounds pairs these by index with its array of bounds, so both orders
// must change together.
constexpr std::array<Vec2, 4> kRayDirections{{{-1, 0}, {1, 0}, {0, 1}, {0, -1}}};

enum WalkState { kStanding = 0, kForward = 1, kSidewaysWalk = 2, kDying = 3 };

// Values of isdead. Update moves kKilled on to kDeathHandled, and Reset returns it to kAlive.
constexpr std::uint8_t kAlive = 0;
constexpr std::uint8_t kKilled = 1;
constexpr std::uint8_t kDeathHandled = 2;

float SquaredLength(const Vec3& v) {
    return glm::dot(v, v);
}

}  // namespace

void Player::Describe(engine::TypeBuilder<Player>& t) {
    t.Field("onhold", &Player::onhold);
    t.Field("vel", &Player::vel);
    t.Field("minit", &Player::minit);
    t.Field("mdir", &Player::mdir);
    t.Field("fpos", &Player::fpos);
    t.Field("pos", &Player::pos);
    t.Field("cam", &Player::cam);
    t.Field("maxspeed", &Player::maxspeed);
    t.Field("cameradiff", &Player::cameradiff);
    t.Field("playerbounds", &Player::playerbounds);
    t.Field("freqval", &Player::freqval);
    t.Field("isdead", &Player::isdead);
    t.Field("leftbound", &Player::leftbound);
    t.Field("rightbound", &Player::rightbound);
    t.Field("topbound", &Player::topbound);
    t.Field("bottbound", &Player::bottbound);
    t.Field("aimtarget", &Player::aimtarget);
    t.Field("playeranim", &Player::playeranim);
    t.Field("prepos", &Player::prepos);
    t.Field("predir", &Player::predir);
    t.Field("cspeed", &Player::cspeed);
    t.Field("finish", &Player::finish);
    t.Field("diff", &Player::diff);
    t.Field("ceff", &Player::ceff);
    t.Field("slowbg", &Player::slowbg);
    t.Field("col", &Player::col);
    t.Field("ls", &Player::ls);
    t.Field("rs", &Player::rs);
    t.Field("stimer", &Player::stimer);
    t.Method("Reset", &Player::Reset);
    t.Method("AimVelocity", &Player::AimVelocity);
}

// -- Start and reset -----------------------------------------------------------------------------

void Player::Start() {
    PlaceAtStart();
    if (slowbg) {
        // Keeps the overlay's own tint, as SetSpeed changes only the alpha of this copy and writes
        // the whole colour back.
        col = slowbg->color;
    }
}

void Player::Reset() {
    isdead = kAlive;
    PlaceAtStart();
    // Toggling the model restarts its animation from the first state.
    if (playeranim) {
        engine::Node& model = playeranim->node();
        model.SetActive(false);
        model.SetActive(true);
    }
}

void Player::PlaceAtStart() {
    if (const engine::Node* start = scene().FindActive("START")) {
        const Vec3 at = start->Position();
        node().SetPosition({at.x, at.y, 0.0f});
    } else {
        engine::Log::Write(
            "Player: the scene has no active node named START; the archer stays where the "
            "scene put it");
    }
    const Vec3 position = node().Position();
    if (cam) {
        // The camera sits at the archer plus diff, so cameradiff comes out as -diff. CameraUpdate
        // subtracts it again and so aims for the same offset.
        cam->node().SetPosition(position + diff);
        cameradiff = position - cam->node().Position();
    }
    // Without this, Update would keep returning early after a retry.
    finish = false;
}

// -- Speed switch --------------------------------------------------------------------------------

void Player::SetSpeed(std::uint8_t id) {
    // Any id other than kNormalSpeed means slow motion.
    if (id == kNormalSpeed) {
        SpeedFactors::shared = kNormalSpeedFactors;
        col.a = 0.0f;
        if (slowbg) {
            slowbg->color = col;
        }
        engine::Time::SetScale(1.0f);
    } else {
        SpeedFactors::shared = kSlowSpeedFactors;
        engine::Time::SetScale(kSlowTimeScale);
        col.a = kSlowOverlayAlpha;
        if (slowbg) {
            slowbg->color = col;
        }
    }
}

// -- Per-frame step ------------------------------------------------------------------------------

void Player::Update() {
    if (GameManager::paused || finish) {
        return;
    }
    if (isdead == kKilled) {
        // A lifted finger may have left time at 0.1, and the dying state would then begin in slow
        // motion.
        engine::Time::SetScale(1.0f);
        SetWalkState(kDying);
        // Later frames stop at the next check, so the dying state is set once and the archer
        // stands still until Reset.
        isdead = kDeathHandled;
        return;
    }
    if (isdead != kAlive) {
        return;
    }
    ++freqval;
    Vec3 position = node().Position();
    if (engine::Input::PointerWentDown()) {
        onhold = true;
        minit = Vec3(engine::Input::PointerPosition(), 0.0f);
        // The goal starts again from where the archer stands, so what was left of an earlier drag
        // is not walked off now.
        fpos = position;
        prepos = position;
        SetSpeed(kNormalSpeed);
    }
    // Tested after the press, so a tap that goes down and up within one frame ends in slow motion
    // with no step taken.
    if (engine::Input::PointerWentUp()) {
        onhold = false;
        vel = Vec3(0.0f);
        SetSpeed(kSlowMotion);
    }
    if (onhold) {
        SteerByDrag(position);
    } else {
        stimer = std::max(stimer - kEffectGrowth, 0.0f);
    }
    if (ceff) {
        ceff->SetLocalScale(Vec3(kEffectSize) * stimer);
    }
    predir = position - prepos;
    // This is the squared step: moving 0.2 units in a frame gives 0.04. UpdateWalkState turns it
    // into the animation speed.
    cspeed = SquaredLength(predir);
    prepos = position;
    if (freqval % 2 == 0) {
        UpdateWalkState();
    }
    // The camera eases toward the position before the wall correction, since CheckBounds runs
    // after it.
    CameraUpdate();
    CheckBounds();
    // Wrapping at an even count keeps the every-second-frame rhythm: 10 updates the walk state,
    // the next frame counts 1 and does not.
    if (freqval >= kFrameCycle) {
        freqval = 0;
    }
    FaceAimTarget();
}

void Player::SteerByDrag(Vec3& position) {
    mdir = Vec3(engine::Input::PointerPosition(), 0.0f) - minit;
    // A 30 pixel drag gives h = 0.4 and a step of that length. A 60 pixel drag gives 0.8, which
    // the default maxspeed cuts to 0.75. Inside the dead zone vel keeps its last value, so the
    // archer walks on.
    const float h = glm::length(mdir) / kPixelsPerUnit;
    if (h > kDeadZone) {
        vel = engine::UnitVector(mdir) * h;
    }
    if (h > maxspeed) {
        vel = engine::UnitVector(mdir) * maxspeed;
    }
    // The goal takes the full step and the archer a quarter of the gap, so in a steady walk it
    // trails by three steps: with a step of 0.75, the gap of 2.25 grows to 3 and shrinks back to
    // 2.25.
    fpos += vel;
    position += (fpos - position) * kFollow;
    node().SetPosition(position);
    stimer += kEffectGrowth;
    // The effect turns only once it is fully grown, by kEffectSpin per frame while the drag is
    // held.
    if (stimer > 1.0f) {
        stimer = 1.0f;
        if (ceff) {
            ceff->SetLocalRotation(ceff->LocalRotation() *
                                   engine::AngleAxis(kEffectSpin, Vec3(0, 0, 1)));
        }
    }
}

void Player::UpdateWalkState() {
    // No movement means no direction, so this must return before predir is made a unit vector.
    if (cspeed == 0.0f) {
        SetWalkState(kStanding);
        return;
    }
    // The floor keeps slow steps visibly animated and the cap limits fast ones: 0.04 becomes 0.14
    // and is sent as 0.161, and the most that is sent is 1.15.
    cspeed = std::min(cspeed + kWalkSpeedFloor, 1.0f);
    const float d = glm::dot(node().Forward(), engine::UnitVector(predir));
    SetWalkState(d >= -kSideways && d <= kSideways ? kSidewaysWalk : kForward);
    // Walking against the facing direction sends a negative speed; with d below -0.25 that goes
    // along with the kForward state.
    if (d < 0.0f) {
        cspeed = -cspeed;
    }
    if (playeranim) {
        playeranim->SetFloat("wspeed", cspeed * kWalkSpeedScale);
    }
}

void Player::FaceAimTarget() {
    const Vec3 toTarget = engine::UnitVector(aimtarget - node().Position());
    // The model's forward axis is its up axis turned a quarter back about its own x.
    node().SetRotation(engine::FromToRotation(Vec3(0, 1, 0), toTarget) *
                       engine::AngleAxis(-90.0f, Vec3(1, 0, 0)));
}

void Player::SetWalkState(int state) {
    if (playeranim) {
        playeranim->SetInteger("WState", state);
    }
}

// -- Aim -----------------------------------------------------------------------------------------

void Player::AimPoint(const Vec3& pt) {
    // Each call closes a tenth of the remaining distance, so repeated calls ease toward pt without
    // quite reaching it.
    aimtarget = aimtarget + (pt - aimtarget) * 0.1f;
    vel = Vec3(0.0f);
}

void Player::AimVelocity() {
    // The target lies two units ahead of the goal fpos, not of the archer, so it leads toward
    // where the drag is heading.
    aimtarget = fpos + node().Forward() * 2.0f;
}

// -- Camera, walls and finish --------------------------------------------------------------------

void Player::CameraUpdate() {
    if (!cam) {
        return;
    }
    engine::Node& camera = cam->node();
    const Vec3 target = node().Position() - cameradiff;
    const Vec3 current = camera.Position();
    camera.SetPosition(current + (target - current) * kCameraEasing);
}

void Player::CheckBounds() {
    // Cleared every frame, so a wall that is no longer within reach of its ray stops holding the
    // archer.
    leftbound = rightbound = topbound = bottbound = kNoWall;
    const Vec3 current = node().Position();
    const Vec2 origin(current.x, current.y);
    std::array<float*, 4> bounds{&leftbound, &rightbound, &topbound, &bottbound};
    for (std::size_t i = 0; i < kRayDirections.size(); ++i) {
        const engine::RaycastHit2D hit =
            engine::Physics2D::Raycast(origin, kRayDirections[i], kRayLength);
        if (!hit) {
            continue;
        }
        // Left and right rays record x, up and down rays y.
        *bounds[i] = i < 2 ? hit.point.x : hit.point.y;
        // The finish has already been stored as a bound above, so it also stops the archer like a
        // wall.
        if (hit.node != nullptr && hit.node->name() == "FINISH") {
            CheckFinish(hit.node->Position());
        }
    }
    pos = current;
    // With a wall at x = -10 the archer may not pass -8. At -8.5 it is put back to -8 and the goal
    // drops to -8.5, so a drag held against the wall does not build up a distance to catch up on.
    if (leftbound != kNoWall && pos.x <= leftbound + kWallMargin) {
        fpos.x = current.x;
        pos.x = leftbound + kWallMargin;
    }
    if (rightbound != kNoWall && pos.x >= rightbound - kWallMargin) {
        fpos.x = current.x;
        pos.x = rightbound - kWallMargin;
    }
    if (topbound != kNoWall && pos.y >= topbound - kWallMargin) {
        fpos.y = current.y;
        pos.y = topbound - kWallMargin;
    }
    if (bottbound != kNoWall && pos.y <= bottbound + kWallMargin) {
        fpos.y = current.y;
        pos.y = bottbound + kWallMargin;
    }
    node().SetPosition(pos);
}

void Player::CheckFinish(const Vec3& p) {
    if (SquaredLength(p - node().Position()) > kFinishRadiusSquared) {
        return;
    }
    // Takes effect from the next Update; the rest of this frame's bounds check and the turn to the
    // target still run.
    finish = true;
    // UpdateWalkState will not run again while finish is set, so the walk animation has to be
    // ended here.
    SetWalkState(kStanding);
    if (GameManager* manager = GameManager::instance.Get()) {
        manager->ShowComplete();
    }
}

// -- Trace ---------------------------------------------------------------------------------------

void Player::WriteTrace(engine::TraceLine& tick) const {
    const auto vec = [&tick](std::string_view key, const Vec3& v) {
        tick.AddArray(key, {v.x, v.y, v.z});
    };
    // May be null; the trace then shows 0 for both animation values and keeps the same keys.
    const engine::Animator* anim = playeranim.Get();
    {
        // The inner block ends this scope before the camera is added, which puts camera beside
        // player and not inside it.
        const engine::TraceLine::Scope player = tick.OpenObject("player");
        tick.Add("finish", finish);
        vec("fpos", fpos);
        tick.Add("isdead", isdead);
        tick.Add("onhold", onhold);
        vec("pos", node().Position());
        vec("vel", vel);
        tick.Add("wspeed", anim != nullptr ? anim->GetFloat("wspeed") : 0.0f);
        tick.Add("wstate", anim != nullptr ? anim->GetInteger("WState") : 0);
    }
    if (cam) {
        vec("camera", cam->node().Position());
    } else {
        tick.Add("camera", nullptr);
    }
}

}  // namespace quiver::game
