#include "game/screens/back_navigation.h"

#include <array>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/level/game_manager.h"
#include "game/screens/l_complete.h"
#include "game/screens/m_menu.h"
#include "game/screens/ui_manager.h"

namespace quiver::game {
namespace {

constexpr std::string_view kMenuScene = "Menu";

bool Showing(const engine::Handle<engine::Node>& node) {
    return node && node->ActiveInScene();
}

MMenu* Menu() {
    const engine::Scene* scene = engine::SceneManager::ActiveScene();
    return scene != nullptr ? scene->FindComponent<MMenu>() : nullptr;
}

bool PageShowing(int index) {
    const UIManager* screens = UIManager::main.Get();
    return screens != nullptr && index < static_cast<int>(screens->pages.size()) &&
           Showing(screens->pages[static_cast<std::size_t>(index)]);
}

// Leaving a level for the menu, as the pages' menu buttons do: the next level played waits for
// a tap, and a won level's cash is paid before it goes.
void LeaveLevel() {
    if (LComplete* page = LComplete::Instance.Get(); page != nullptr && page->node().ActiveSelf()) {
        page->OnContinueClick();
    }
    GameManager::paused = true;
    engine::SceneManager::LoadScene(std::string(kMenuScene));
}

/// One row of what back does: in `scene` (any scene but the menu when empty), while `showing`
/// holds, `goBack` runs. Rows are tried top to bottom, so pages over other pages come first.
struct BackStep {
    std::string_view scene;
    std::string_view page;
    bool (*showing)();
    void (*goBack)();
};

constexpr std::array kBackSteps{
    BackStep{kMenuScene, "how to play",
             [] { return Menu() != nullptr && Showing(Menu()->howtopg); },
             [] { Menu()->OnHowToPlayClick(false); }},
    BackStep{kMenuScene, "settings", [] { return Menu() != nullptr && Showing(Menu()->settingpg); },
             [] {
                 Menu()->CloseSettings();
                 Menu()->OnSettingsClick(false);
             }},
    BackStep{kMenuScene, "garage", [] { return PageShowing(UIManager::kGaragePage); },
             [] { UIManager::main->ShowGarage(false); }},
    BackStep{kMenuScene, "chest box", [] { return PageShowing(UIManager::kChestBoxPage); },
             [] { UIManager::main->ShowChestbox(false); }},
    // In a level every page, the chest box included, leads to the menu.
    BackStep{{}, "any page of a level", [] { return true; }, LeaveLevel},
};

}  // namespace

bool GoBack() {
    const bool inMenu = engine::SceneManager::ActiveSceneName() == kMenuScene;
    for (const BackStep& step : kBackSteps) {
        if ((step.scene == kMenuScene) == inMenu && step.showing()) {
            step.goBack();
            return true;
        }
    }
    return false;  // the menu itself: back leaves the game
}

}  // namespace quiver::game
