/*
 * Shows a set of prompt nodes and moves a hand node to and fro until the first press. Awake
 * records the hand's rest position, from which every offset is measured, so it has to run before
 * the first Show. The frame count taken in Show starts the wave.
 */
#include "game/screens/drag_hint.h"

#include <cmath>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/trace_json.h"
#include "engine/core/type_registry.h"
#include "game/level/game_manager.h"

namespace quiver::game {
namespace {

constexpr float kHandTravel = 300.0f;  // as the overlay's hand: 300 units, 1 s each way
constexpr float kTicksPerSecond = 60.0f;

}  // namespace

void DragHint::Describe(engine::TypeBuilder<DragHint>& t) {
    t.Field("parts", &DragHint::parts);
    t.Field("hand", &DragHint::hand);
}

void DragHint::Awake() {
    if (const engine::Node* target = hand.Get()) {
        handRest_ = target->LocalPosition();
    }
}

void DragHint::OnEnable() {
    // A paused level shows the tap-to-start overlay, which says the same.
    Show(!GameManager::paused);
}

void DragHint::Update() {
    if (!showing_) {
        return;
    }
    if (engine::Input::PointerWentDown()) {
        Show(false);
        return;
    }
    WaveHand();
}

void DragHint::WriteTrace(engine::TraceLine& tick) const {
    if (showing_) {
        tick.Add("draghint", true);
    }
}

void DragHint::Show(bool shown) {
    showing_ = shown;
    shownAt_ = engine::Time::FrameCount();
    for (const auto& part : parts) {
        if (engine::Node* node = part.Get()) {
            node->SetActive(shown);
        }
    }
    // The start frame was reset just above, so the offset is zero and the hand returns to rest on
    // hiding as well as on showing.
    WaveHand();
}

void DragHint::WaveHand() const {
    engine::Node* target = hand.Get();
    if (target == nullptr) {
        return;
    }
    // Linear there and back, 1 s each way.
    const float seconds =
        static_cast<float>(engine::Time::FrameCount() - shownAt_) / kTicksPerSecond;
    // After 90 frames, seconds and phase are 1.5 and along is 0.5, so the hand is 150 units out;
    // at 120 frames the phase wraps to 0.
    const float phase = std::fmod(seconds, 2.0f);
    const float along = phase <= 1.0f ? phase : 2.0f - phase;
    target->SetLocalPosition(handRest_ + engine::Vec3(kHandTravel * along, 0.0f, 0.0f));
}

}  // namespace quiver::game
