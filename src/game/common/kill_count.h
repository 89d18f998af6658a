#pragma once

#include <cstdint>

namespace quiver::game {

/// Enemies killed since the level began or was last retried. The enemy controller counts them
/// (as `EnemyController::enemieskilled`); the level's finish and the result pages turn them
/// into coins.
struct KillCount {
    static std::int32_t shared;
};

}  // namespace quiver::game
