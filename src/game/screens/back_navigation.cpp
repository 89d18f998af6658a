#include "game/screens/back_navigation.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/level/game_manager.h"
#include "game/screens/m_menu.h"

namespace quiver::game {

bool GoBack() {
    if (engine::SceneManager::ActiveSceneName() != "Menu") {
        // As the pages' menu buttons do: the next level played waits for a tap.
        GameManager::paused = true;
        engine::SceneManager::LoadScene("Menu");
        return true;
    }
    const engine::Scene* scene = engine::SceneManager::ActiveScene();
    MMenu* menu = scene != nullptr ? scene->FindComponent<MMenu>() : nullptr;
    return menu != nullptr && menu->Back();
}

}  // namespace quiver::game
