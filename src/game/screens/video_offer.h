#pragma once

#include "engine/core/component.h"

namespace quiver::game {

/// The menu's promotional video panel as the pages see it. Its code lives above the screens
/// (`GifAdShowingHandler`), so the menu holds it through this.
class VideoOffer : public engine::Component {
  public:
    /// Shows the panel (which hides itself again while no video is ready).
    virtual void showAd() = 0;
    virtual void HideAd() = 0;
};

}  // namespace quiver::game
