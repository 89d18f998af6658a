/*
 * Shows the tap-to-start overlay while the game is paused and lifts the pause at the first press.
 * GameManager::paused is the shared switch: Awake reads it to decide whether the overlay stays,
 * and Update clears it when the press comes.
 */
#include "game/screens/menu.h"

#include "engine/core/input.h"
#include "engine/core/type_registry.h"
#include "game/common/ui_motion.h"
#include "game/level/game_manager.h"

namespace quiver::game {
namespace {

constexpr float kHandDelay = 2.0f;
constexpr float kPopInStep = 0.25f;

}  // namespace

void Menu::Describe(engine::TypeBuilder<Menu>& t) {
    t.Field("hand", &Menu::hand);
    t.Field("animatables", &Menu::animatables);
    t.Method("AnimateHand", &Menu::AnimateHand);
    t.Method("OnSettingsClick", &Menu::OnSettingsClick);
    t.Method("OnUpgradesClick", &Menu::OnUpgradesClick);
    t.Method("OnStoreClick", &Menu::OnStoreClick);
}

void Menu::Awake() {
    // A continue or a retry reloads the level unpaused: play starts without a tap.
    if (!GameManager::paused) {
        node().SetActive(false);
        // Leaves before the hand hint and the pop-ins are set up, as a hidden overlay needs
        // neither.
        return;
    }
    // AnimateHand is named by a string here and in Describe, so a rename has to change both.
    Invoke("AnimateHand", kHandDelay);
    StaggeredPopIn(animatables, kPopInStep);
}

void Menu::Update() {
    if (engine::Input::PointerWentDown()) {
        GameManager::paused = false;
        node().SetActive(false);
    }
}

void Menu::WriteTrace(engine::TraceLine& tick) const {
    tick.Add("overlay", IsLive());
}

void Menu::AnimateHand() {
    if (engine::Node* target = hand.Get()) {
        HandHintMotion(*target);
    }
}

}  // namespace quiver::game
