#include "game/game_types.h"

#include "game/enemies/enemy_look.h"
#include "game/enemies/hit_puff.h"
#include "game/level/archer_pose.h"

namespace quiver::game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    registry.Add<ArcherPose>("ArcherPose");
    registry.Add<EnemyLook>("EnemyLook");
    registry.Add<HitPuff>("HitPuff");
}

}  // namespace quiver::game
