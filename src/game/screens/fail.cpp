#include "game/screens/fail.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/common/panel_text.h"
#include "game/common/ui_motion.h"
#include "game/enemies/enemy_controller.h"
#include "game/level/game_manager.h"

namespace quiver::game {
namespace {

constexpr float kPopInStep = 0.2f;

}  // namespace

void Fail::Describe(engine::TypeBuilder<Fail>& t) {
    t.Field("animatables", &Fail::animatables);
    t.Field("killcount", &Fail::killcount);
    t.Field("cash", &Fail::cash);
    t.Field("levelno", &Fail::levelno);
    t.Method("OnRetryClick", &Fail::OnRetryClick);
    t.Method("OnMenuClick", &Fail::OnMenuClick);
}

void Fail::OnEnable() {
    SetLabel(killcount, std::to_string(EnemyController::enemieskilled));
    SetLabel(cash, "0");
    SetLabel(levelno, "LEVEL-" + std::to_string(GameManager::levelno()));
    StaggeredPopIn(animatables, kPopInStep);
    ReportLevelPage("Level_Fail_", GameManager::levelno());
}

void Fail::OnRetryClick() {
    GameManager::paused = false;
    ReportLevelPage("Level_Restarted_", GameManager::levelno());
    if (GameManager* manager = GameManager::instance.Get()) {
        manager->Replay();
    }
}

void Fail::OnMenuClick() {
    GameManager::paused = true;
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

}  // namespace quiver::game
