#include "game/look/archer_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/fx/animator.h"
#include "engine/math/rotation.h"

namespace quiver::game {
namespace {

constexpr int kWalking = 1;
constexpr int kSideways = 2;
constexpr int kDying = 3;

constexpr float kStepsPerSecond = 2.6f;  // at the slowest walk
constexpr float kStepsPerSpeed = 3.4f;   // more per unit of |"wspeed"| (at most 1.15)
constexpr float kWalkBlendSeconds = 0.12f;
constexpr float kRockDegrees = 5.0f;  // side to side, one way per step
constexpr float kLeanDegrees = 7.0f;  // into the walk
constexpr float kFallDegrees = 90.0f;
constexpr float kLyingLift = 1.2f;  // keeps the fallen body on the ground, not in it

float MoveToward(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

void ArcherPose::Describe(engine::TypeBuilder<ArcherPose>& t) {
    t.Field("animator", &ArcherPose::animator);
    t.Field("bobHeight", &ArcherPose::bobHeight);
    t.Field("toppleSeconds", &ArcherPose::toppleSeconds);
}

void ArcherPose::Awake() {
    // A copy keeps the rest pose of its original, not whatever pose it was copied in.
    if (!restKnown_) {
        restPosition_ = node().LocalPosition();
        restRotation_ = node().LocalRotation();
        restKnown_ = true;
    }
}

void ArcherPose::OnEnable() {
    // Reactivating the model restarts its animation, so the pose starts upright and still.
    stepPhase_ = 0.0f;
    walk_ = 0.0f;
    lean_ = 0.0f;
    topple_ = 0.0f;
    Apply();
}

void ArcherPose::Update() {
    const engine::Animator* source =
        animator ? animator.Get() : node().GetComponent<engine::Animator>();
    const int state = source != nullptr ? source->GetInteger("WState") : 0;
    const float speed = source != nullptr ? source->GetFloat("wspeed") : 0.0f;
    const float dt = engine::Time::ScaledFrameTime();

    const bool walking = state == kWalking || state == kSideways;
    walk_ = MoveToward(walk_, walking ? 1.0f : 0.0f, dt / kWalkBlendSeconds);
    if (walking) {
        stepPhase_ =
            std::fmod(stepPhase_ + dt * (kStepsPerSecond + kStepsPerSpeed * std::abs(speed)), 2.0f);
    }
    const float leanTarget = state == kWalking ? (speed < 0.0f ? -1.0f : 1.0f) : 0.0f;
    lean_ = MoveToward(lean_, leanTarget, dt / kWalkBlendSeconds);
    const float toppleStep = toppleSeconds > 0.0f ? dt / toppleSeconds : 1.0f;
    topple_ = MoveToward(topple_, state == kDying ? 1.0f : 0.0f, toppleStep);
    Apply();
}

void ArcherPose::Apply() {
    const float stride = std::sin(std::numbers::pi_v<float> * stepPhase_);
    const float upright = 1.0f - topple_;
    // Falling speeds up toward the ground, like a body tipping over.
    const float fall = kFallDegrees * topple_ * topple_;
    const float rock = kRockDegrees * walk_ * stride * upright;
    const float lean = kLeanDegrees * walk_ * lean_ * upright;
    const float hop = bobHeight * walk_ * std::abs(stride) * upright;
    const engine::Vec3 lift(0.0f, hop + kLyingLift * topple_, 0.0f);
    const engine::Vec3 position = restPosition_ + restRotation_ * lift + shove;
    const engine::Quat rotation = restRotation_ * engine::EulerToQuat({lean, 0.0f, rock + fall});
    // A model standing still leaves the scene's transforms unchanged.
    if (position != node().LocalPosition() || rotation != node().LocalRotation()) {
        node().SetLocalPosition(position);
        node().SetLocalRotation(rotation);
    }
}

}  // namespace quiver::game
