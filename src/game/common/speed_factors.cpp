/*
 * Defines the speed pair in force, which starts at and resets to normal speed.
 */
#include "game/common/speed_factors.h"

#include "game/common/shared_field.h"

namespace quiver::game {

QUIVER_SHARED_FIELD(SpeedFactors, SpeedFactors::shared, kNormalSpeedFactors);

}  // namespace quiver::game
