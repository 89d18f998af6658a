#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/types.h"

namespace quiver::engine {
class Node;
}  // namespace quiver::engine

namespace quiver::game {

/// What a player outside the game may know of the level in play, read-only: the archer, the
/// awake enemies, the orbs in flight, the speeds slow motion sets and the result panels. The
/// automatic player reads the game through this alone.
class PlayView {
  public:
    struct Foe {
        engine::Vec3 position{0.0f};
        bool shoots = false;
    };
    struct Orb {
        engine::Vec3 position{0.0f};
        engine::Vec3 direction{0.0f};  // unit; it flies `OrbSpeed` along it every tick
        float travelled = 0.0f;        // it goes at `kOrbRange`
    };

    /// Whether a level is in play: the scene has its enemy controller and the archer. The
    /// archer's questions need it.
    static bool InPlay();
    static engine::Vec3 ArcherPosition();
    static bool ArcherDead();
    static bool ArcherFinished();

    /// The awake enemies still alive, in roster order; `out` is refilled.
    static void AwakeEnemies(std::vector<Foe>& out);
    /// The enemies' orbs in flight, in pool order; `out` is refilled.
    static void OrbsInFlight(std::vector<Orb>& out);
    static constexpr float kOrbRange = 300.0f;
    /// An orb's flight per tick and an enemy's seek step, as slow motion has them now.
    static float OrbSpeed();
    static float SeekStep();

    /// Enemies killed this attempt.
    static std::int32_t Kills();
    /// The level's fail panel while it shows, else nullptr.
    static const engine::Node* FailPanelShowing();
    static bool CompletePanelShowing();
};

}  // namespace quiver::game
