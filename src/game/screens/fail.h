#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"

namespace quiver::engine {
class Text;
}  // namespace quiver::engine

namespace quiver::game {

/// The level-fail panel. Each time it shows it gives the kills (worth nothing) and the level,
/// pops its parts in and reports the failure; retry restarts the attempt in place.
class Fail : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<Fail>& t);

    void OnEnable() override;

    /// Play on in the same scene: the archer and the enemies start over, the panel hides.
    void OnRetryClick();
    /// The scene reloads behind the tap-to-start overlay.
    void OnMenuClick();

    std::vector<engine::Handle<engine::Node>> animatables;
    engine::Handle<engine::Text> killcount;
    engine::Handle<engine::Text> cash;
    engine::Handle<engine::Text> levelno;
};

}  // namespace quiver::game
