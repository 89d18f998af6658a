#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace quiver::game {

class Player;

/// The fill of the display's level bar: as wide a share of the bar as the archer has come of
/// the way from START to FINISH, measured along that line.
class LevelProgress : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<LevelProgress>& t);

    void Start() override;
    void Update() override;

    /// The share of the way covered, 0 to 1.
    float Share() const { return share_; }

  private:
    engine::Handle<Player> player_;
    engine::Vec3 start_{0.0f};
    engine::Vec3 way_{0.0f};
    float share_ = 0.0f;
};

}  // namespace quiver::game
