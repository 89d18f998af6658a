/*
 * Switches a scene's full-screen pages on and off and starts or stops the sounds they carry. The
 * page operations go through `SetPage` and the sound ones through `Sound`, and both look the index
 * up with `Page`, so a missing page turns into null in one place. `Awake` publishes the instance
 * in `main`, which therefore means nothing before it has run. `WriteTrace` only reads state.
 */
#include "game/screens/ui_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/vibration.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/data/prefs.h"
#include "engine/ui/button_trace.h"
#include "game/common/prefs_keys.h"
#include "game/common/shared_field.h"
#include "game/screens/in_game_controller.h"

namespace quiver::game {

QUIVER_SHARED_FIELD(engine::Handle<UIManager>, UIManager::main);
QUIVER_SHARED_FIELD(std::string, UIManager::prevpage);

void UIManager::Describe(engine::TypeBuilder<UIManager>& t) {
    t.Field("pages", &UIManager::pages);
    t.Method("ShowInGame", &UIManager::ShowInGame);
    t.Method("ShowComplete", &UIManager::ShowComplete);
    t.Method("ShowFail", &UIManager::ShowFail);
    t.Method("PlayFailSound", &UIManager::PlayFailSound);
    t.Method("MenuSound", &UIManager::MenuSound);
    t.Method("InGameSound", &UIManager::InGameSound);
    t.Method("ShowGarage", &UIManager::ShowGarage);
    t.Method("ShowChestbox", &UIManager::ShowChestbox);
}

void UIManager::Awake() {
    main = this;
}

void UIManager::ShowInGame() {
    SetPage(kMenuPage, false);
    SetPage(kInGamePage, true);
}

void UIManager::ShowComplete() {
    SetPage(kInGamePage, false);
    SetPage(kCompletePage, true);
}

void UIManager::ShowFail() {
    // The fallback of 1 makes vibration the default for a player who has never stored a choice;
    // any stored value other than 1 keeps the handset still.
    if (engine::Prefs::GetInt(kVibrateKey, 1) == 1) {
        engine::Log::Write("VIBRATE");
        engine::Vibration::Vibrate();
    }
    SetPage(kInGamePage, false);
    SetPage(kFailPage, true);
}

void UIManager::PlayFailSound() {
    Sound(kFailPage, true);
}

void UIManager::MenuSound(bool canplay) {
    Sound(kMenuPage, canplay);
}

void UIManager::InGameSound(bool canplay) {
    Sound(kInGamePage, canplay);
}

void UIManager::ShowGarage(bool istoShow) {
    SetPage(kGaragePage, istoShow);
}

void UIManager::ShowChestbox(bool istoShow) {
    SetPage(kChestBoxPage, istoShow);
}

engine::Node* UIManager::Page(int index) const {
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends.
    // With five pages listed, index 6 gives null instead of reading past the vector.
    return static_cast<std::size_t>(index) < pages.size() ? pages[index].Get() : nullptr;
}

void UIManager::SetPage(int index, bool active) const {
    if (engine::Node* page = Page(index)) {
        page->SetActive(active);
    }
}

void UIManager::Sound(int index, bool canplay) const {
    engine::Node* page = Page(index);
    engine::AudioSource* source = page ? page->GetComponent<engine::AudioSource>() : nullptr;
    if (source == nullptr) {
        return;
    }
    if (canplay) {
        source->Play();
    } else {
        source->Stop();
    }
}

void UIManager::WriteTrace(engine::TraceLine& tick) const {
    {
        const engine::TraceLine::Scope shown = tick.OpenArray("pages");
        for (const auto& page : pages) {
            // An empty handle is written as false rather than left out, so a position in the array
            // always matches the page constants.
            tick.Add(page && page->ActiveInScene());
        }
    }
    tick.Add("coins", InGameController::Coins());
    tick.Add("keys", InGameController::Keys());
    tick.Add("volume", engine::AudioListener::Volume());
    engine::WriteButtonTrace(scene(), tick);
}

}  // namespace quiver::game
