/*
 * Turns play events into changes on the screens: it writes the level number and earned coins into
 * InGameController's shared fields and asks UIManager or LComplete to show the result. It holds no
 * state of its own, and a page whose handle is empty is skipped.
 */
#include "game/screens/level_pages.h"

#include "game/screens/complete.h"
#include "game/screens/in_game_controller.h"
#include "game/screens/l_complete.h"
#include "game/screens/ui_manager.h"

namespace quiver::game {

void LevelPages::LevelStarted(int level) const {
    InGameController::currentlevel = level;
}

void LevelPages::LevelCompleted(std::int32_t kills) const {
    // Stored before the page is shown, so whatever reads the coins as the page opens finds this
    // level's sum.
    InGameController::levelearnedcoins = kills * Complete::kCashPerKill;
    if (UIManager* screens = UIManager::main.Get()) {
        screens->ShowComplete();
    }
}

void LevelPages::CompletePanelShown() const {
    if (LComplete* page = LComplete::Instance.Get()) {
        page->ShowNoOfKeys(InGameController::EarnLevelKey());
    }
}

void LevelPages::LevelFailed() const {
    if (UIManager* screens = UIManager::main.Get()) {
        screens->ShowFail();
        screens->PlayFailSound();
    }
}

void LevelPages::AttemptRestarted() const {
    if (UIManager* screens = UIManager::main.Get()) {
        screens->ShowInGame();
    }
}

}  // namespace quiver::game
