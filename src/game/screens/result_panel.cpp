/*
 * Holds what the result panels share: filling in the kills, cash and level labels before the parts
 * pop in, and reloading the active scene.
 */
#include "game/screens/result_panel.h"

#include <string>

#include "engine/core/engine.h"
#include "game/common/panel_text.h"
#include "game/common/ui_motion.h"
#include "game/enemies/enemy_controller.h"
#include "game/level/game_manager.h"

namespace quiver::game {
namespace {

constexpr float kPopInStep = 0.2f;

}  // namespace

void ReloadActiveScene() {
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

void ResultPanel::OnMenuClick() {
    // Set before the reload, because Menu::Awake reads this flag and hides the overlay when it is
    // false.
    GameManager::paused = true;
    ReloadActiveScene();
}

void ResultPanel::ShowResult(std::string_view cashText, int level) {
    SetLabel(killcount, std::to_string(EnemyController::enemieskilled));
    SetLabel(cash, cashText);
    SetLabel(levelno, "LEVEL-" + std::to_string(level));
    StaggeredPopIn(animatables, kPopInStep);
}

}  // namespace quiver::game
