#pragma once

#include "game/level/level_events.h"

namespace quiver::game {

/// The screens' answer to play's events: the head-up display's level and earned coins, the
/// scene's result pages and their sounds, and the key a won level earns.
class LevelPages final : public LevelEvents {
  public:
    void LevelStarted(int level) const override;
    void LevelCompleted(std::int32_t kills) const override;
    void CompletePanelShown() const override;
    void LevelFailed() const override;
    void AttemptRestarted() const override;
};

}  // namespace quiver::game
