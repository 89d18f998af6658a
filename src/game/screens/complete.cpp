#include "game/screens/complete.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/common/panel_text.h"
#include "game/common/saturating_add.h"
#include "game/common/ui_motion.h"
#include "game/enemies/enemy_controller.h"
#include "game/level/game_manager.h"

namespace quiver::game {
namespace {

constexpr float kPopInStep = 0.2f;

}  // namespace

void Complete::Describe(engine::TypeBuilder<Complete>& t) {
    t.Field("animatables", &Complete::animatables);
    t.Field("killcount", &Complete::killcount);
    t.Field("cash", &Complete::cash);
    t.Field("levelno", &Complete::levelno);
    t.Method("OnContinueClick", &Complete::OnContinueClick);
    t.Method("OnMenuClick", &Complete::OnMenuClick);
}

void Complete::OnEnable() {
    const int level = GameManager::levelno();
    SetLabel(killcount, std::to_string(EnemyController::enemieskilled));
    SetLabel(cash, std::to_string(EnemyController::enemieskilled * kCashPerKill));
    SetLabel(levelno, "LEVEL-" + std::to_string(level));
    StaggeredPopIn(animatables, kPopInStep);
    ReportLevelPage("Level_Complete_", level);
    // A hand-edited level at the top of the range stays there rather than wrapping negative.
    GameManager::SetLevelno(SaturatingAdd(level, 1));
}

void Complete::OnContinueClick() {
    GameManager::paused = false;
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

void Complete::OnMenuClick() {
    GameManager::paused = true;
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

}  // namespace quiver::game
