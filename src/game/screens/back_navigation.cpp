#include "game/screens/back_navigation.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/screens/m_menu.h"

namespace quiver::game {

bool GoBack() {
    if (engine::SceneManager::ActiveSceneName() != "Menu") {
        engine::SceneManager::LoadScene("Menu");
        return true;
    }
    const engine::Scene* scene = engine::SceneManager::ActiveScene();
    MMenu* menu = scene != nullptr ? scene->FindComponent<MMenu>() : nullptr;
    return menu != nullptr && menu->Back();
}

}  // namespace quiver::game
