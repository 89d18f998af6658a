/*
 * Runs the page of a won level: pops its elements in, marks the keys and pays the earned coins.
 * The two ways of paying meet in the state of the doublerew button, which the doubled reward
 * disables and continue checks before adding the single amount. Moving to the next level only
 * reloads the scene and pays nothing itself.
 */
#include "game/screens/l_complete.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/saturating_add.h"
#include "game/common/shared_field.h"
#include "game/common/ui_motion.h"
#include "game/screens/in_game_controller.h"
#include "game/screens/result_panel.h"

namespace quiver::game {
namespace {

void MarkKey(const engine::Handle<engine::Node>& slot, bool earned) {
    engine::Node* node = slot.Get();
    if (node != nullptr && node->ChildCount() > 0) {
        node->Child(0)->SetActive(earned);
    }
}

}  // namespace

QUIVER_SHARED_FIELD(engine::Handle<LComplete>, LComplete::Instance);

void LComplete::Describe(engine::TypeBuilder<LComplete>& t) {
    t.Field("doublerew", &LComplete::doublerew);
    t.Field("key1", &LComplete::key1);
    t.Field("key2", &LComplete::key2);
    t.Field("key3", &LComplete::key3);
    t.Field("elements", &LComplete::elements);
    t.Field("currentlevel", &LComplete::currentlevel);
    t.Field("nxtlevel", &LComplete::nxtlevel);
    t.Method("ShowNoOfKeys", &LComplete::ShowNoOfKeys);
    t.Method("OnContinueClick", &LComplete::OnContinueClick);
    t.Method("OnDoubleRewardClick", &LComplete::OnDoubleRewardClick);
    t.Method("OnDoubleRewardSuccess", &LComplete::OnDoubleRewardSuccess);
    t.Method("OnNextLevelClick", &LComplete::OnNextLevelClick);
}

void LComplete::Awake() {
    Instance = this;
}

void LComplete::OnEnable() {
    StaggeredPopIn(elements, kLevelPagePopInStep);
}

void LComplete::ShowNoOfKeys(int no) {
    // A count outside 1 to 3 clears all three marks, so 4 shows none rather than a full row; 2
    // lights key1 and key2.
    const bool known = no >= 1 && no <= 3;
    MarkKey(key1, known);
    MarkKey(key2, known && no >= 2);
    MarkKey(key3, known && no >= 3);
}

void LComplete::OnContinueClick() {
    // A granted doubled reward disables the button's component: it has paid already.
    const engine::Button* button = doublerew.Get();
    if (button == nullptr || button->enabled()) {
        InGameController::SetCoins(
            SaturatingAdd(InGameController::Coins(), InGameController::levelearnedcoins));
    }
    // Leaving a level through GoBack calls this method only while the page is active, so hiding it
    // here keeps that route from paying the win again.
    node().SetActive(false);
}

void LComplete::OnDoubleRewardSuccess() {
    if (engine::Button* button = doublerew.Get()) {
        // This flag is what OnContinueClick reads; clearing interactable alone would let it pay a
        // third share.
        button->SetEnabled(false);
        button->interactable = false;
    }
    const std::int32_t earned = InGameController::levelearnedcoins;
    // Adding twice bounds each step, where doubling the earned amount first could overflow. A
    // balance of 100 with 30 earned goes to 130, then 160.
    InGameController::SetCoins(
        SaturatingAdd(SaturatingAdd(InGameController::Coins(), earned), earned));
}

void LComplete::OnNextLevelClick() {
    ReloadActiveScene();
}

}  // namespace quiver::game
