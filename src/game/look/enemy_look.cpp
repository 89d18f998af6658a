#include "game/look/enemy_look.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/node.h"
#include "engine/core/type_registry.h"
#include "engine/math/rotation.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/hit_points.h"
#include "game/enemies/enemy_controller.h"

namespace quiver::game {
namespace {

/// The lean's two floats as one number, so that a change of any bit (a signed zero too) shows.
std::uint64_t BitsOf(const engine::Vec2& lean) {
    static_assert(sizeof(std::uint64_t) == sizeof(engine::Vec2));
    std::uint64_t bits = 0;
    std::memcpy(&bits, &lean, sizeof bits);
    return bits;
}

/// Whether two values are the same to the bit: a signed zero or a NaN counts as itself.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

constexpr engine::Color kOneHitPoint{0xE0 / 255.0f, 0x48 / 255.0f, 0x48 / 255.0f, 1.0f};
constexpr engine::Color kThreeHitPoints{0xB0 / 255.0f, 0x3A / 255.0f, 0x8C / 255.0f, 1.0f};
constexpr engine::Color kFiveHitPoints{0x5B / 255.0f, 0x2A / 255.0f, 0x86 / 255.0f, 1.0f};
constexpr float kTrimShade = 0.62f;
constexpr int kLargestLook = 5;

constexpr std::string_view kModel = "Model";
constexpr std::string_view kBody = "Model/Body";
constexpr std::string_view kTrim = "Model/Trim";
// Only enemies that fire carry the glowing orb: a second cue to the colour, which is hard to
// read between red and magenta on a phone.
constexpr std::array<std::string_view, 2> kOrbParts = {"Model/Orb", "Model/OrbCore"};
constexpr int kFirstShooter = 2;  // enemies with one hit point never fire

constexpr engine::Color kFlashColor{1.0f, 0.97f, 0.9f, 1.0f};
constexpr int kFlashTicks = 8;  // a hit whitens the body, fading over this many frames

constexpr float kFullSpeed = 0.3f;      // the seek speed enemies settle at, units per frame
constexpr float kTeleport = 3.0f;       // a jump this long is a reset, not a walk
constexpr float kLeanEase = 0.2f;       // of the gap per frame
constexpr float kWaddleHeight = 0.35f;  // hop at full speed
constexpr float kStrideLength = 2.2f;   // units per step

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

void ColorSubtree(engine::Node* node, const engine::Color& color) {
    if (node == nullptr) {
        return;
    }
    for (const auto& component : node->components()) {
        if (auto* renderer = dynamic_cast<engine::MeshRenderer*>(component.get())) {
            renderer->color = color;
        }
    }
    for (std::size_t i = 0; i < node->ChildCount(); ++i) {
        ColorSubtree(node->Child(i), color);
    }
}

}  // namespace

void EnemyLook::Describe(engine::TypeBuilder<EnemyLook>& t) {
    t.Field("leanDegrees", &EnemyLook::leanDegrees);
    t.Field("growPerHitPoint", &EnemyLook::growPerHitPoint);
}

int EnemyLook::HitPointsOf(std::string_view name) {
    return HitPointsInName(name).value_or(kHitPointsOfAnOddName);
}

engine::Color EnemyLook::BodyColor(int hitPoints) {
    if (hitPoints <= 1) {
        return kOneHitPoint;
    }
    if (hitPoints < 3) {
        return Mix(kOneHitPoint, kThreeHitPoints, static_cast<float>(hitPoints - 1) / 2.0f);
    }
    if (hitPoints < kLargestLook) {
        return Mix(kThreeHitPoints, kFiveHitPoints, static_cast<float>(hitPoints - 3) / 2.0f);
    }
    return kFiveHitPoints;
}

engine::Color EnemyLook::TrimColor(const engine::Color& body) {
    return {body.r * kTrimShade, body.g * kTrimShade, body.b * kTrimShade, body.a};
}

void EnemyLook::Awake() {
    // Formation copies keep their original's rest pose, not the pose it was copied in.
    if (engine::Node* model = Model(); model != nullptr && !restKnown_) {
        restPosition_ = model->LocalPosition();
        restRotation_ = model->LocalRotation();
        restScale_ = model->LocalScale();
        restKnown_ = true;
    }
}

void EnemyLook::OnEnable() {
    // Shown again after a reset: it did not walk to where it now stands, nor was it hit.
    hasLastPosition_ = false;
    lastRemaining_ = -1;
}

void EnemyLook::Start() {
    ShowHitPoints(HitPointsOf(node().name()));
}

int EnemyLook::RemainingHitPoints() {
    // The record, not the name, counts the hits; the rules keep it in the enemy controller.
    const EnemyController* enemies = EnemyController::instance.Get();
    if (enemies == nullptr) {
        return -1;
    }
    const std::vector<Enemy>& records = enemies->enemy;
    // Records stay where they are from frame to frame: the one found last time is looked at
    // first, and the roster searched only when it no longer holds this enemy.
    if (recordIndex_ >= records.size() || records[recordIndex_].en.Get() != &node()) {
        const auto found = std::find_if(records.begin(), records.end(),
                                        [this](const Enemy& r) { return r.en.Get() == &node(); });
        if (found == records.end()) {
            return -1;
        }
        recordIndex_ = static_cast<std::size_t>(found - records.begin());
    }
    return records[recordIndex_].health;
}

void EnemyLook::Flash() {
    const int remaining = RemainingHitPoints();
    if (remaining >= 0 && remaining < lastRemaining_) {
        flash_ = kFlashTicks;
    }
    lastRemaining_ = remaining;
    if (flash_ > 0) {
        --flash_;
        const float whiteness = static_cast<float>(flash_) / static_cast<float>(kFlashTicks);
        ColorSubtree(node().FindChild(kBody),
                     Mix(BodyColor(shownHitPoints_), kFlashColor, whiteness));
    }
}

void EnemyLook::Update() {
    // The formation set-up names members by their hit points after the first frame has begun.
    if (const int hitPoints = HitPointsOf(node().name()); hitPoints != shownHitPoints_) {
        ShowHitPoints(hitPoints);
    }
    Flash();
    const engine::Vec3 position = node().Position();
    engine::Vec3 moved = hasLastPosition_ ? position - lastPosition_ : engine::Vec3(0.0f);
    if (glm::length(moved) > kTeleport) {
        moved = engine::Vec3(0.0f);
    }
    lastPosition_ = position;
    hasLastPosition_ = true;
    Lean(moved);
}

engine::Node* EnemyLook::Model() {
    engine::Node* model = model_.Get();
    if (model == nullptr || model->parent() != &node() || model->name() != kModel) {
        model = node().FindChild(kModel);
        model_ = model;
    }
    return model;
}

void EnemyLook::ShowHitPoints(int hitPoints) {
    shownHitPoints_ = hitPoints;
    const engine::Color body = BodyColor(hitPoints);
    ColorSubtree(node().FindChild(kBody), body);
    ColorSubtree(node().FindChild(kTrim), TrimColor(body));
    for (const std::string_view part : kOrbParts) {
        if (engine::Node* orb = node().FindChild(part)) {
            orb->SetActive(hitPoints >= kFirstShooter);
        }
    }
    if (engine::Node* model = Model(); model != nullptr && restKnown_) {
        const int extra = std::clamp(hitPoints, 1, kLargestLook) - 1;
        model->SetLocalScale(restScale_ * (1.0f + growPerHitPoint * static_cast<float>(extra)));
    }
}

engine::Quat EnemyLook::LeanRotation() {
    // A lean that settled gives the same rotation frame after frame: it is worked out again
    // only when the lean changed by a bit.
    if (!leanRotationKnown_ || BitsOf(lean_) != rotatedLean_) {
        // Tilting about x brings the top toward +z; about z toward -x, hence the sign.
        leanRotation_ = restRotation_ * engine::EulerToQuat({lean_.x, 0.0f, -lean_.y});
        rotatedLean_ = BitsOf(lean_);
        leanRotationKnown_ = true;
    }
    return leanRotation_;
}

void EnemyLook::Lean(const engine::Vec3& moved) {
    engine::Node* model = Model();
    if (model == nullptr || !restKnown_) {
        return;
    }
    // An enemy standing still, its lean eased out, leans the same frame after frame.
    const engine::Quat facing = node().Rotation();
    if (!LeanSettled(moved, facing)) {
        StepLean(moved, facing);
    }
    const engine::Quat rotation = LeanRotation();
    if (rotation != model->LocalRotation() || modelPosition_ != model->LocalPosition()) {
        model->SetLocalRotation(rotation);
        model->SetLocalPosition(modelPosition_);
    }
}

bool EnemyLook::LeanSettled(const engine::Vec3& moved, const engine::Quat& facing) const {
    return leanSettled_ && SameBits(moved, steppedMove_) && SameBits(facing, steppedFacing_) &&
           SameBits(leanDegrees, steppedLeanDegrees_);
}

void EnemyLook::StepLean(const engine::Vec3& moved, const engine::Quat& facing) {
    const engine::Vec2 leanBefore = lean_;
    const float strideBefore = stride_;
    // The enemy's own axes: +z is where it faces, +y up out of the ground.
    const engine::Vec3 local = glm::inverse(facing) * moved;
    const engine::Vec2 target(std::clamp(local.z / kFullSpeed, -1.0f, 1.0f) * leanDegrees,
                              std::clamp(local.x / kFullSpeed, -1.0f, 1.0f) * leanDegrees);
    lean_ += (target - lean_) * kLeanEase;
    const float pace = std::min(glm::length(engine::Vec2(local.x, local.z)) / kFullSpeed, 1.0f);
    stride_ = std::fmod(stride_ + glm::length(moved) / kStrideLength, 2.0f);
    const float hop =
        kWaddleHeight * pace * std::abs(std::sin(std::numbers::pi_v<float> * stride_));
    modelPosition_ = restPosition_ + restRotation_ * engine::Vec3(0.0f, hop, 0.0f);
    leanSettled_ = SameBits(lean_, leanBefore) && SameBits(stride_, strideBefore);
    steppedMove_ = moved;
    steppedFacing_ = facing;
    steppedLeanDegrees_ = leanDegrees;
}

}  // namespace quiver::game
