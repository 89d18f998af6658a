#pragma once

#include "game/screens/result_panel.h"

namespace quiver::game {

/// The level-fail panel. Each time it shows it gives the kills (worth nothing) and the level,
/// pops its parts in and reports the failure; retry restarts the attempt in place.
class Fail : public ResultPanel {
  public:
    static void Describe(engine::TypeBuilder<Fail>& t);

    void OnEnable() override;

    /// Play on in the same scene: the archer and the enemies start over, the panel hides.
    void OnRetryClick();
};

}  // namespace quiver::game
