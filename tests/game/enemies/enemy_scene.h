#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/data/prefs.h"
#include "engine/fx/particle_emitter.h"
#include "game/enemies/en_slot_master.h"
#include "game/enemies/enemy_controller.h"
#include "game/level/game_manager.h"
#include "game/level/player.h"
#include "support/game_fixture.h"

namespace quiver::game::testing {

/// A level scene built in code: an archer (its own hooks switched off, so only the enemy
/// controller moves things), both bullet emitters, four hidden kill effects, a game manager with
/// its two panels and one layout whose master lists the slots added with AddSlot.
class EnemySceneTest : public quiver::testing::GameFixture {
  protected:
    EnemySceneTest() { BuildLevel(); }

    /// A fresh level scene (not begun) with shared fields back at program start; a test that
    /// runs several cases builds one per case.
    void BuildLevel() {
        ResetSharedState();
        engine::Prefs::OpenInMemory();
        engine::Random::Seed(7);

        scene = &NewScene("Level");
        archer = scene->CreateNode("Archer");
        player = archer->AddComponent<Player>();
        player->SetEnabled(false);
        player->ls = scene->CreateNode("ls", archer);
        player->rs = scene->CreateNode("rs", archer);

        ps = scene->CreateNode("ArcherBullets")->AddComponent<engine::ParticleEmitter>();
        ens = scene->CreateNode("EnemyBullets")->AddComponent<engine::ParticleEmitter>();
        failPanel = scene->CreateNode("Fail");
        completePanel = scene->CreateNode("Complete");
        manager = scene->CreateNode("GameManager")->AddComponent<GameManager>();
        manager->fail = failPanel;
        manager->complete = completePanel;
        manager->mplayer = player;

        layout = scene->CreateNode("Layout");
        master = layout->AddComponent<EnSlotMaster>();

        controller = scene->CreateNode("EnemyController")->AddComponent<EnemyController>();
        controller->player = player;
        controller->ps = ps;
        controller->ens = ens;
        for (int i = 0; i < 4; ++i) {
            engine::Node* effect = scene->CreateNode("KillEffect");
            effect->SetActive(false);
            controller->killeff.emplace_back(effect);
        }
        manager->menemycontroller = controller;
    }

    /// An enemy template (with its muzzle child) placed under the layout, listed as a slot.
    engine::Node* AddSlot(const engine::Vec3& at, int health, int rows = 0, int columns = 0,
                          float hdist = 0.0f) {
        engine::Node* templ = scene->CreateNode("Enemy", layout);
        scene->CreateNode("Muzzle", templ);
        templ->SetPosition(at);
        master->enems.push_back(EnSlot{templ, rows, columns, hdist, health});
        return templ;
    }

    /// Begins the scene and runs its first frame held, so the roster is laid out and nothing
    /// has stepped yet; play runs from the next tick.
    void Begin() {
        BeginScene();
        GameManager::paused = true;
        Tick();
        GameManager::paused = false;
    }

    /// Ticks until every listed enemy is awake (one tick: waking is all a waiting enemy does).
    void Wake() { Tick(); }

    int ActiveKillEffects() const {
        int shown = 0;
        for (const auto& effect : controller->killeff) {
            shown += effect->ActiveInScene() ? 1 : 0;
        }
        return shown;
    }
    int FlyingArcherBullets() const {
        int flying = 0;
        for (const BulletData& data : controller->mbulletdata) {
            flying += data.isactive ? 1 : 0;
        }
        return flying;
    }

    engine::Scene* scene = nullptr;
    engine::Node* archer = nullptr;
    Player* player = nullptr;
    engine::ParticleEmitter* ps = nullptr;
    engine::ParticleEmitter* ens = nullptr;
    engine::Node* failPanel = nullptr;
    engine::Node* completePanel = nullptr;
    GameManager* manager = nullptr;
    engine::Node* layout = nullptr;
    EnSlotMaster* master = nullptr;
    EnemyController* controller = nullptr;
};

}  // namespace quiver::game::testing
