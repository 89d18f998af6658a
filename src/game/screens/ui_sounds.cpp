/*
 * Plays the click for a pressed button and the cues that screens request by name. `Update` waits
 * for a frame on which the pointer goes down, then searches the scene's buttons for the pressed
 * one, while the static `Play` finds the scene's component itself and picks the source for the
 * cue. Both end in `PlaySource`, which ignores an empty handle.
 */
#include "game/screens/ui_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"

namespace quiver::game {
namespace {

// Room reserved ahead, not a limit: a scene with more buttons makes the vector grow.
constexpr std::size_t kButtonRoom = 128;

void PlaySource(const engine::Handle<engine::AudioSource>& source) {
    if (engine::AudioSource* sound = source.Get()) {
        sound->Play();
    }
}

}  // namespace

void UiSounds::Describe(engine::TypeBuilder<UiSounds>& t) {
    t.Field("tap", &UiSounds::tap);
    t.Field("toggle", &UiSounds::toggle);
    t.Field("purchase", &UiSounds::purchase);
    t.Field("chestReveal", &UiSounds::chestReveal);
}

void UiSounds::Awake() {
    buttons_.reserve(kButtonRoom);  // so looking for the pressed button allocates nothing
}

void UiSounds::Update() {
    if (!engine::Input::PointerWentDown()) {
        return;
    }
    scene().FindComponents(buttons_);
    for (const engine::Button* button : buttons_) {
        if (button->IsPressed()) {
            PlaySource(tap);
            // Stopping at the first pressed button keeps it to one click for each press.
            return;
        }
    }
}

void UiSounds::Play(const engine::Scene& scene, Cue cue) {
    const UiSounds* sounds = scene.FindComponent<UiSounds>();
    if (sounds == nullptr) {
        return;
    }
    switch (cue) {
        case Cue::kToggle:
            PlaySource(sounds->toggle);
            break;
        case Cue::kPurchase:
            PlaySource(sounds->purchase);
            break;
        case Cue::kChestReveal:
            PlaySource(sounds->chestReveal);
            break;
    }
}

}  // namespace quiver::game
