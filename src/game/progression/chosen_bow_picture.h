#pragma once

#include "engine/core/component.h"

namespace quiver::game {

/// Tints the bow picture on its node (an Image) in the colour of the bow chosen in the garage,
/// and keeps it so while a choice is made in the garage over it, so the menu's big bow is the
/// one the archer carries.
class ChosenBowPicture : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<ChosenBowPicture>&) {}

    void OnEnable() override;
    void Update() override;
};

}  // namespace quiver::game
