#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/trace_source.h"

namespace quiver::game {

/// The tap-to-start overlay of the level scene: shown while the game is paused, it pops its
/// parts in, waves the hand hint and lets play begin at the first press anywhere.
class Menu : public engine::Component, public engine::TraceSource {
  public:
    static void Describe(engine::TypeBuilder<Menu>& t);

    void Awake() override;
    void Update() override;

    /// Adds `overlay`: whether the overlay is active (false once it has removed itself).
    void WriteTrace(engine::TraceLine& tick) const override;
    /// The overlay reports itself gone, so it is asked while inactive too.
    bool TracedWhileInactive() const override { return true; }

    /// Starts the hand hint sliding to and fro.
    void AnimateHand();
    // Buttons of the overlay that lead nowhere yet; none of them starts play.
    void OnSettingsClick() {}
    void OnUpgradesClick() {}
    void OnStoreClick() {}

    engine::Handle<engine::Node> hand;
    std::vector<engine::Handle<engine::Node>> animatables;
};

}  // namespace quiver::game
