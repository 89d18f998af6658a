/*
 * Defines the kill counter as play state, so a reset returns it to zero.
 */
#include "game/common/kill_count.h"

#include "game/common/shared_field.h"

namespace quiver::game {

QUIVER_SHARED_FIELD(std::int32_t, KillCount::shared, 0);

}  // namespace quiver::game
