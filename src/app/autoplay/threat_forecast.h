#pragma once

#include <vector>

#include "engine/math/types.h"
#include "game/enemies/play_view.h"

namespace quiver::app {

/// Looks a short while ahead: where the enemies' orbs fly and where the awake enemies run,
/// and how soon one of them would kill an archer that sets off in a given direction now.
class ThreatForecast {
  public:
    /// Takes the orbs in flight and the awake enemies of this tick that could run at the
    /// archer.
    void Observe(const std::vector<game::PlayView::Foe>& enemies, const engine::Vec3& archer);
    /// Ticks until the archer, walking from `archer` along the unit `direction` (zero: standing
    /// still), would be hit or touched; kHorizon when nothing reaches it that soon.
    int TicksToHit(const engine::Vec3& archer, engine::Vec2 direction) const;
    /// Nothing in flight and nothing near: no need to weigh directions.
    bool Quiet(const engine::Vec3& archer) const;

    static constexpr int kHorizon = 50;

  private:
    struct Orb {
        engine::Vec3 position{0.0f};
        engine::Vec3 step{0.0f};
        int life = 0;  // ticks until a wall or its range takes it
    };

    engine::Vec3 Walked(const engine::Vec3& archer, engine::Vec2 direction, float room,
                        int tick) const;

    std::vector<game::PlayView::Orb> inFlight_;
    std::vector<Orb> orbs_;
    std::vector<engine::Vec3> chasers_;
    float chaserSpeed_ = 0.0f;
};

}  // namespace quiver::app
