/*
 * Answers questions about the level by reading the live EnemyController and GameManager instances
 * afresh on each call, keeping no state of its own. Archer and PanelShowing turn a missing object
 * into nullptr, from which most answers fall back to false, nullptr or an emptied list. The speeds
 * and the kill count are statics, so they can be read with no level loaded.
 */
#include "game/enemies/play_view.h"

#include "engine/core/node.h"
#include "game/enemies/enemy_controller.h"
#include "game/level/game_manager.h"
#include "game/level/player.h"

namespace quiver::game {
namespace {

// The header repeats the range so that its users need not include the controller; this stops the
// build if the two drift apart.
static_assert(PlayView::kOrbRange == EnemyController::kEnemyRange);

const Player* Archer() {
    const EnemyController* enemies = EnemyController::instance.Get();
    return enemies != nullptr ? enemies->player.Get() : nullptr;
}

// Taking a pointer to member lets both panels share the checks for a missing manager, an unset
// handle and an inactive node.
const engine::Node* PanelShowing(engine::Handle<engine::Node> GameManager::*panel) {
    const GameManager* manager = GameManager::instance.Get();
    const engine::Node* node = manager != nullptr ? (manager->*panel).Get() : nullptr;
    return node != nullptr && node->ActiveInScene() ? node : nullptr;
}

}  // namespace

bool PlayView::InPlay() {
    return Archer() != nullptr;
}

engine::Vec3 PlayView::ArcherPosition() {
    // Dereferences without a check, unlike the other archer questions, so call it only while
    // InPlay is true.
    return Archer()->node().Position();
}

bool PlayView::ArcherDead() {
    const Player* archer = Archer();
    return archer != nullptr && archer->isdead != 0;
}

bool PlayView::ArcherFinished() {
    const Player* archer = Archer();
    return archer != nullptr && archer->finish;
}

void PlayView::AwakeEnemies(std::vector<Foe>& out) {
    out.clear();
    const EnemyController* enemies = EnemyController::instance.Get();
    if (enemies == nullptr) {
        return;
    }
    for (const Enemy& enemy : enemies->enemy) {
        if (enemy.isactivated && !enemy.isdead && enemy.en) {
            out.push_back({enemy.en->Position(), enemy.Shoots()});
        }
    }
}

void PlayView::OrbsInFlight(std::vector<Orb>& out) {
    out.clear();
    const EnemyController* enemies = EnemyController::instance.Get();
    if (enemies == nullptr) {
        return;
    }
    for (std::size_t k = 0; k < EnemyController::kEnemyBullets; ++k) {
        // Slot k of the data array and of the particle array describe the same orb.
        const BulletData& data = enemies->ebulletdata[k];
        if (data.isactive) {
            out.push_back({enemies->ebullets[k].position, data.dir, data.distravel});
        }
    }
}

float PlayView::OrbSpeed() {
    return EnemyController::bulletspeed;
}

float PlayView::SeekStep() {
    return EnemyController::espeed;
}

std::int32_t PlayView::Kills() {
    return EnemyController::enemieskilled;
}

const engine::Node* PlayView::FailPanelShowing() {
    return PanelShowing(&GameManager::fail);
}

bool PlayView::CompletePanelShowing() {
    return PanelShowing(&GameManager::complete) != nullptr;
}

}  // namespace quiver::game
