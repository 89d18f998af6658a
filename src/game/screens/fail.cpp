#include "game/screens/fail.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/common/ui_motion.h"
#include "game/enemies/enemy_controller.h"
#include "game/level/game_manager.h"
#include "game/progression/analytics_handler_qorvin.h"

namespace quiver::game {
namespace {

constexpr float kPopInStep = 0.2f;

void Show(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) {
        target->SetText(text);
    }
}

void Report(const std::string& prefix) {
    if (AnalyticsHandler_Qorvin* analytics = AnalyticsHandler_Qorvin::Instance.Get()) {
        analytics->SetReachedPage(prefix + std::to_string(GameManager::levelno()));
    }
}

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
    Show(killcount, std::to_string(EnemyController::enemieskilled));
    Show(cash, "0");
    Show(levelno, "LEVEL-" + std::to_string(GameManager::levelno()));
    StaggeredPopIn(animatables, kPopInStep);
    Report("Level_Fail_");
}

void Fail::OnRetryClick() {
    GameManager::paused = false;
    Report("Level_Restarted_");
    if (GameManager* manager = GameManager::instance.Get()) {
        manager->Replay();
    }
}

void Fail::OnMenuClick() {
    GameManager::paused = true;
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

}  // namespace quiver::game
