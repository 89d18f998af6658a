#pragma once

#include "game/level/level_fixture.h"
#include "game/progression/gif_ad_loading_handler.h"
#include "game/progression/gif_ad_showing_handler.h"
#include "game/screens/in_game_controller.h"
#include "game/screens/ui_manager.h"

namespace quiver::game::testing {

/// The level fixture with the wallet, the screen manager and the video panel's shared fields
/// back at program start too.
class ProgressionFixture : public quiver::testing::LevelFixture {
  protected:
    ProgressionFixture() { ResetProgression(); }
    ~ProgressionFixture() override { ResetProgression(); }

    static void ResetProgression() {
        InGameController::ResetStatics();
        UIManager::ResetStatics();
        GifAdLoadingHandler::ResetStatics();
        GifAdShowingHandler::ResetStatics();
    }
};

}  // namespace quiver::game::testing
