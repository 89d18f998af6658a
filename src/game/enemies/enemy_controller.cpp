#include "game/enemies/enemy_controller.h"

#include <cmath>

namespace quiver::game {

engine::Handle<EnemyController> EnemyController::instance;
std::int32_t EnemyController::enemieskilled = 0;
float EnemyController::espeed = 0.1f;
float EnemyController::bulletspeed = 1.25f;

void EnemyController::ResetStatics() {
    instance.Reset();
    enemieskilled = 0;
    espeed = 0.1f;
    bulletspeed = 1.25f;
}

float EnemyController::GetAngle(const engine::Vec2& cen, const engine::Vec2& pt) {
    float angle = std::atan2(pt.y - cen.y, pt.x - cen.x) * 57.29578f;
    if (pt.y < cen.y) {
        angle += 360.0f;
    }
    return angle;
}

}  // namespace quiver::game
