#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace quiver::game {

class ArcherPose;
class Player;

/// Shows the archer meeting a wall: while a drag pushes it into one, its body (the posed model
/// below this node) is shoved back off the wall in small beats and springs back. Only the model
/// moves; the archer, its muzzles and its position are the wall contact's business.
class WallBump : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<WallBump>& t);

    void Start() override;
    void Update() override;

    engine::Handle<Player> player;    // the archer; by default the one on the parent node
    engine::Handle<ArcherPose> pose;  // the body; by default the first child's
    float shove = 1.2f;               // world units at each beat
    int beatTicks = 24;               // between beats while the push goes on

    /// The way off the walls the archer is pushing into this tick, zero when it is not.
    static engine::Vec2 PushedOff(const Player& archer);

  private:
    engine::Vec3 offset_{0.0f};
    int sinceBeat_ = 0;
    bool pushing_ = false;
};

}  // namespace quiver::game
