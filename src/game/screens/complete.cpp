#include "game/screens/complete.h"

#include <string>

#include "engine/core/type_registry.h"
#include "game/common/panel_text.h"
#include "game/common/saturating_add.h"
#include "game/enemies/enemy_controller.h"
#include "game/level/game_manager.h"

namespace quiver::game {

void Complete::Describe(engine::TypeBuilder<Complete>& t) {
    DescribeFields(t);
    t.Method("OnContinueClick", &Complete::OnContinueClick);
    t.Method("OnMenuClick", &Complete::OnMenuClick);
}

void Complete::OnEnable() {
    const int level = GameManager::levelno();
    ShowResult(std::to_string(EnemyController::enemieskilled * kCashPerKill), level);
    ReportLevelPage("Level_Complete_", level);
    // A hand-edited level at the top of the range stays there rather than wrapping negative.
    GameManager::SetLevelno(SaturatingAdd(level, 1));
}

void Complete::OnContinueClick() {
    GameManager::paused = false;
    ReloadActiveScene();
}

}  // namespace quiver::game
