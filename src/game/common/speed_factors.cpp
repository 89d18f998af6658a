#include "game/common/speed_factors.h"

namespace quiver::game {

SpeedFactors SpeedFactors::shared = kNormalSpeedFactors;

void SpeedFactors::ResetStatics() {
    shared = kNormalSpeedFactors;
}

}  // namespace quiver::game
