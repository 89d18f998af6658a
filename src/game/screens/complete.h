#pragma once

#include "game/screens/result_panel.h"

namespace quiver::game {

/// The level-complete panel. Each time it shows it gives the kills, their cash value and the
/// level, pops its parts in, reports the completion and stores the next level number.
class Complete : public ResultPanel {
  public:
    static constexpr int kCashPerKill = 10;

    static void Describe(engine::TypeBuilder<Complete>& t);

    void OnEnable() override;

    /// Straight into the next level: the scene reloads with play running.
    void OnContinueClick();
};

}  // namespace quiver::game
