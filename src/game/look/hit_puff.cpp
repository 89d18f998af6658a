#include "game/look/hit_puff.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/mesh_renderer.h"

namespace quiver::game {
namespace {

constexpr std::string_view kFlash = "Flash";
constexpr float kGoldenAngle = 2.3999632f;  // radians; spreads repeated bursts evenly
constexpr float kGrowth = 1.3f;             // the puffs end this much larger than they start
constexpr float kFlashPart = 0.35f;         // of the duration the flash lasts
constexpr float kFlashAlpha = 0.85f;
constexpr float kFlashStart = 0.3f;  // of its widest size
// Sixtieths of a second do not add up to 0.75 exactly in floats; this keeps the end on the
// frame the game hides the effect.
constexpr float kTimeSlack = 0.0001f;

float EaseOut(float t) {
    const float left = 1.0f - t;
    return 1.0f - left * left * left;
}

}  // namespace

void HitPuff::Describe(engine::TypeBuilder<HitPuff>& t) {
    t.Field("duration", &HitPuff::duration);
    t.Field("spread", &HitPuff::spread);
    t.Field("startHeight", &HitPuff::startHeight);
    t.Field("endHeight", &HitPuff::endHeight);
    t.Field("flashSize", &HitPuff::flashSize);
}

void HitPuff::OnEnable() {
    Burst();
}

void HitPuff::OnDisable() {
    Hide();
}

void HitPuff::Update() {
    if (!playing_) {
        return;
    }
    elapsed_ += engine::Time::ScaledFrameTime();
    if (elapsed_ >= duration - kTimeSlack) {
        Hide();
        return;
    }
    Show(elapsed_ / duration);
}

void HitPuff::Burst() {
    elapsed_ = 0.0f;
    playing_ = true;
    ++bursts_;
    const float turn = kGoldenAngle * static_cast<float>(bursts_);
    for (std::size_t i = 0; i < kPuffs; ++i) {
        const float angle =
            turn + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kPuffs;
        headings_[i] = engine::Vec2(std::cos(angle), std::sin(angle));
    }
    Show(0.0f);
}

void HitPuff::Show(float progress) {
    engine::ParticleEmitter* emitter = Emitter();
    if (emitter != nullptr) {
        const float eased = EaseOut(progress);
        const float fade = 1.0f - progress * progress;
        const engine::Vec3 centre = node().Position();
        for (std::size_t i = 0; i < kPuffs; ++i) {
            // Every other puff stays nearer, so the burst reads as a cloud, not a ring.
            const float reach = spread * eased * (i % 2 == 0 ? 1.0f : 0.6f);
            const float height = startHeight + (endHeight - startHeight) * eased;
            engine::Particle& puff = puffs_[i];
            puff.position =
                centre + engine::Vec3(headings_[i].x * reach, headings_[i].y * reach, -height);
            puff.rotation = static_cast<float>(i) * 37.0f + (i % 2 == 0 ? 90.0f : -90.0f) * eased;
            puff.size = emitter->startSize * (1.0f + kGrowth * eased);
            puff.color = emitter->startColor;
            puff.color.a *= fade;
        }
        emitter->SetParticles(puffs_);
    }
    ShowFlash(progress);
}

void HitPuff::ShowFlash(float progress) {
    engine::MeshRenderer* flash = Flash();
    if (flash == nullptr) {
        return;
    }
    const float t = std::min(progress / kFlashPart, 1.0f);
    // Alpha 0 is not drawn at all, so a spent flash costs nothing.
    flash->color.a = kFlashAlpha * (1.0f - t);
    const float size = flashSize * (kFlashStart + (1.0f - kFlashStart) * EaseOut(t));
    flash->node().SetLocalScale(engine::Vec3(size));
}

void HitPuff::Hide() {
    playing_ = false;
    if (engine::ParticleEmitter* emitter = Emitter()) {
        emitter->Clear();
    }
    if (engine::MeshRenderer* flash = Flash()) {
        flash->color.a = 0.0f;
    }
}

engine::ParticleEmitter* HitPuff::Emitter() const {
    return node().GetComponent<engine::ParticleEmitter>();
}

engine::MeshRenderer* HitPuff::Flash() const {
    const engine::Node* flash = node().FindChild(kFlash);
    return flash != nullptr ? flash->GetComponent<engine::MeshRenderer>() : nullptr;
}

}  // namespace quiver::game
