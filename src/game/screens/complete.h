#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"

namespace quiver::engine {
class Text;
}  // namespace quiver::engine

namespace quiver::game {

/// The level-complete panel. Each time it shows it gives the kills, their cash value and the
/// level, pops its parts in, reports the completion and stores the next level number.
class Complete : public engine::Component {
  public:
    static constexpr int kCashPerKill = 10;

    static void Describe(engine::TypeBuilder<Complete>& t);

    void OnEnable() override;

    /// Straight into the next level: the scene reloads with play running.
    void OnContinueClick();
    /// The scene reloads behind the tap-to-start overlay.
    void OnMenuClick();

    std::vector<engine::Handle<engine::Node>> animatables;
    engine::Handle<engine::Text> killcount;
    engine::Handle<engine::Text> cash;
    engine::Handle<engine::Text> levelno;
};

}  // namespace quiver::game
