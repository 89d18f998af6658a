/*
 * Fills the failure panel through its shared base, and on retry reports the restart before handing
 * it to the game manager.
 */
#include "game/screens/fail.h"

#include "engine/core/type_registry.h"
#include "game/common/panel_text.h"
#include "game/level/game_manager.h"

namespace quiver::game {

void Fail::Describe(engine::TypeBuilder<Fail>& t) {
    DescribeFields(t);
    t.Method("OnRetryClick", &Fail::OnRetryClick);
    t.Method("OnMenuClick", &Fail::OnMenuClick);
}

void Fail::OnEnable() {
    ShowResult("0", GameManager::levelno());
    ReportLevelPage("Level_Fail_", GameManager::levelno());
}

void Fail::OnRetryClick() {
    // Cleared before Replay, so the new attempt starts with play already running.
    GameManager::paused = false;
    ReportLevelPage("Level_Restarted_", GameManager::levelno());
    if (GameManager* manager = GameManager::instance.Get()) {
        manager->Replay();
    }
}

}  // namespace quiver::game
