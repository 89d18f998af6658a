/*
 * Shows the stored coin balance and two level numbers, and gives static access to the coin and key
 * counts. Those functions go straight to storage with no cached copy, so a changed balance reaches
 * the label only at the next OnEnable. The level labels are filled in Start; code that changes
 * currentlevel later has to call UpdateLevelTexts to show it.
 */
#include "game/screens/in_game_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/data/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/prefs_keys.h"
#include "game/common/saturating_add.h"
#include "game/common/shared_field.h"

namespace quiver::game {
namespace {

constexpr std::int32_t kKeyRow = 3;

void Show(const engine::Handle<engine::Text>& label, std::int32_t number) {
    if (engine::Text* target = label.Get()) {
        target->SetText(std::to_string(number));
    }
}

}  // namespace

// Kept apart from the stored balance until LComplete adds it, once or twice over.
QUIVER_SHARED_FIELD(std::int32_t, InGameController::levelearnedcoins, 0);
QUIVER_SHARED_FIELD(std::int32_t, InGameController::currentlevel, 0);
QUIVER_SHARED_FIELD(engine::Handle<InGameController>, InGameController::main);

void InGameController::Describe(engine::TypeBuilder<InGameController>& t) {
    t.Field("displaycoins", &InGameController::displaycoins);
    t.Field("stlvl", &InGameController::stlvl);
    t.Field("endlvl", &InGameController::endlvl);
    t.Field("levelprogress", &InGameController::levelprogress);
    t.Method("UpdateLevelTexts", &InGameController::UpdateLevelTexts);
    t.Method("UpdatePercentage", &InGameController::UpdatePercentage);
    t.Method("OnHomeClick", &InGameController::OnHomeClick);
}

std::int32_t InGameController::Coins() {
    return engine::Prefs::GetInt(kCoinsKey, 0);
}

// Stores the number as given, so a caller that adds to the balance must bound the sum first, as
// LComplete does.
void InGameController::SetCoins(std::int32_t coins) {
    engine::Prefs::SetInt(kCoinsKey, coins);
}

std::int32_t InGameController::Keys() {
    return engine::Prefs::GetInt(kKeysKey, 0);
}

void InGameController::SetKeys(std::int32_t keys) {
    engine::Prefs::SetInt(kKeysKey, keys);
}

std::int32_t InGameController::EarnLevelKey() {
    // A full row waits for the chest box, so a win that skips the chests loses none of them.
    const std::int32_t held = std::clamp(Keys(), 0, kKeyRow);
    // The clamp also repairs a stored value out of range: -2 counts as 0 and becomes 1, while 9
    // counts as 3 and stays 3.
    const std::int32_t keys = std::min(held + 1, kKeyRow);
    SetKeys(keys);
    return keys;
}

void InGameController::OnEnable() {
    Show(displaycoins, Coins());
}

void InGameController::Start() {
    main = this;
    UpdateLevelTexts();
}

void InGameController::UpdateLevelTexts() {
    Show(stlvl, currentlevel);
    Show(endlvl, SaturatingAdd(currentlevel, 1));  // the top level is followed by itself
}

void InGameController::OnHomeClick() {
    engine::SceneManager::LoadScene("Menu");
}

}  // namespace quiver::game
