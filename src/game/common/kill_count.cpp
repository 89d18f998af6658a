#include "game/common/kill_count.h"

namespace quiver::game {

std::int32_t KillCount::shared = 0;

void KillCount::ResetStatics() {
    shared = 0;
}

}  // namespace quiver::game
