// The enemy controller's tick (enemy step, then bullet step) at 50, 200 and 1,000 active
// enemies with both bullet pools full, beside a reference kernel that does the same arithmetic
// on plain arrays. The gap between the two is what the scene graph, the handles and the physics
// queries cost.
//
// Enemies stand still (no seek acceleration) and bullets hover (no bullet speed), so every tick
// does the same work: all-pairs separation tests, the seek step, the nearest search, 100 bullet
// hit tests per enemy, the enemy-fire scan of 50 slots, the wall push, and for every bullet a
// step, a range test and a wall look-ahead.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/engine_types.h"
#include "engine/fx/particle_emitter.h"
#include "engine/math/rotation.h"
#include "engine/math/vectors.h"
#include "engine/physics/box_collider_2d.h"
#include "game/enemies/en_slot_master.h"
#include "game/enemies/enemy_controller.h"
#include "game/game_types.h"
#include "game/level/collisions.h"
#include "game/level/game_manager.h"
#include "game/level/player.h"

namespace {

using quiver::engine::Vec2;
using quiver::engine::Vec3;
namespace engine = quiver::engine;
namespace game = quiver::game;

// At 7 apart, neighbours are outside the 5 units at which the separation step starts pushing, so
// the formation holds its shape from tick to tick.
constexpr int kColumns = 40;
constexpr float kSpacing = 7.0f;
constexpr std::array<float, 2> kWallX{-400.0f, 400.0f};
constexpr Vec2 kWallHalf{5.0f, 300.0f};

/// Enemy i of the formation: rows of 40, 7 apart, from 49 units above the archer.
Vec3 FormationCell(int i) {
    // Enemy 0 is at (-136.5, 49), enemy 39 at (136.5, 49), and enemy 40 starts the next row at
    // (-136.5, 56). With 1,000 enemies the 25th row lies at y = 217, and all of them stay between
    // the inner wall faces at x = -395 and 395.
    return Vec3(-kSpacing * (kColumns - 1) / 2.0f + kSpacing * static_cast<float>(i % kColumns),
                49.0f + kSpacing * static_cast<float>(i / kColumns), 0.0f);
}
// The 100 bullets reach from x = 0 to 198 at y = -300. The lowest enemies are 349 units above
// them, so every hit test misses and no health is lost.
Vec3 ArcherBulletStart(std::size_t k) {
    return Vec3(2.0f * static_cast<float>(k), -300.0f, 0.0f);
}
// These hover 400 units below the archer, far outside the 10 units at which an enemy bullet hits,
// so the pool stays full.
Vec3 EnemyBulletStart(std::size_t k) {
    return Vec3(2.0f * static_cast<float>(k), -400.0f, 0.0f);
}

// The four angles are those of the box's corners seen from its centre. The wall push compares an
// enemy's angle with them to choose the face to push towards, so they must come from the same
// GetAngle as that comparison.
game::CollisionData WallBox(float x) {
    game::CollisionData box;
    box.center = Vec2(x, 0.0f);
    box.xbound = kWallHalf.x;
    box.ybound = kWallHalf.y;
    const Vec2 c = box.center;
    box.toprightang = game::EnemyController::GetAngle(c, c + Vec2(kWallHalf.x, kWallHalf.y));
    box.topleftang = game::EnemyController::GetAngle(c, c + Vec2(-kWallHalf.x, kWallHalf.y));
    box.bottomleftang = game::EnemyController::GetAngle(c, c + Vec2(-kWallHalf.x, -kWallHalf.y));
    box.bottomrightang = game::EnemyController::GetAngle(c, c + Vec2(kWallHalf.x, -kWallHalf.y));
    return box;
}

/// A level scene with `count` woken enemies, two walls and both pools full.
struct Level {
    // The order matters: types are registered before components are added, the shared speeds are
    // set after the reset so that it cannot overwrite them, and pools and roster are filled in
    // only after the first tick has laid them out.
    explicit Level(int count)
        : engine([](const std::string& name) { return std::make_unique<engine::Scene>(name); }) {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        game::RegisterGameTypes(engine::TypeRegistry::Global());
        game::ResetSharedState();
        game::EnemyController::espeed = 0.0f;
        game::EnemyController::bulletspeed = 0.0f;
        game::GameManager::paused = false;

        auto built = std::make_unique<engine::Scene>("Bench");
        engine::Scene& scene = *built;
        engine::Node* archer = scene.CreateNode("Archer");
        auto* player = archer->AddComponent<game::Player>();
        player->SetEnabled(false);
        player->ls = scene.CreateNode("ls", archer);
        player->rs = scene.CreateNode("rs", archer);
        controller = scene.CreateNode("Controller")->AddComponent<game::EnemyController>();
        controller->player = player;
        controller->ps = scene.CreateNode("ps")->AddComponent<engine::ParticleEmitter>();
        controller->ens = scene.CreateNode("ens")->AddComponent<engine::ParticleEmitter>();
        for (int e = 0; e < 4; ++e) {
            engine::Node* effect = scene.CreateNode("KillEffect");
            effect->SetActive(false);
            controller->killeff.emplace_back(effect);
        }
        auto* walls = scene.CreateNode("Collisions")->AddComponent<game::Collisions>();
        controller->colliderss = walls;
        for (float x : kWallX) {
            engine::Node* wall = scene.CreateNode("Wall");
            wall->SetPosition(Vec3(x, 0.0f, 0.0f));
            // The collider takes the full size, 10 by 600, while WallBox keeps half extents for
            // the same wall.
            wall->AddComponent<engine::BoxCollider2D>()->size = kWallHalf * 2.0f;
            // Grows in step with collisiondata, so both lists have one entry per wall at the same
            // index.
            walls->levelcolliders.resize(walls->levelcolliders.size() + 1);
            walls->collisiondata.push_back(WallBox(x));
        }
        engine::Node* layout = scene.CreateNode("Layout");
        auto* master = layout->AddComponent<game::EnSlotMaster>();
        for (int i = 0; i < count; ++i) {
            engine::Node* enemy = scene.CreateNode("Enemy", layout);
            scene.CreateNode("Muzzle", enemy);
            enemy->SetPosition(FormationCell(i));
            master->enems.push_back(game::EnSlot{enemy, 0, 0, 0.0f, 255});
        }
        // Ownership of the scene passes to the engine, but the object itself does not move, so the
        // controller pointer taken above stays valid.
        engine.SetScene(std::move(built));
        engine.Tick();  // first frame: pools emitted, roster laid out

        for (game::Enemy& record : controller->enemy) {
            record.isactivated = true;
        }
        // Data and drawn particle of a bullet share the index k. Every slot is marked active, so a
        // search for a free one has to run through the whole pool.
        for (std::size_t k = 0; k < controller->mbulletdata.size(); ++k) {
            controller->mbulletdata[k] = game::BulletData{Vec3(0, -1, 0), 180.0f, true, 0.0f};
            controller->mbullets[k].position = ArcherBulletStart(k);
        }
        for (std::size_t k = 0; k < controller->ebulletdata.size(); ++k) {
            controller->ebulletdata[k] = game::BulletData{Vec3(0, -1, 0), 180.0f, true, 0.0f};
            controller->ebullets[k].position = EnemyBulletStart(k);
        }
    }

    engine::Engine engine;
    // Owned by the scene inside the engine; valid only while that scene is loaded.
    game::EnemyController* controller = nullptr;
};

// Calls the controller's Update directly rather than ticking the engine, so the rest of the frame
// is not measured. The items are enemies, which makes the rate enemies per second; since
// separation compares all pairs, time per enemy can grow with the count.
void BM_EnemyControllerTick(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        level.controller->Update();
        benchmark::DoNotOptimize(level.controller->nearid);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// -- Reference: the same steps on plain arrays ---------------------------------------------------

struct Bullets {
    // The initialisers of active and drawn read pos, so pos has to stay declared ahead of them.
    explicit Bullets(std::size_t n) : pos(n), dir(n, Vec3(0, -1, 0)), angle(n), travel(n) {}
    std::vector<Vec3> pos, dir;
    std::vector<float> angle, travel;
    std::vector<char> active = std::vector<char>(pos.size(), 1);
    std::vector<Vec3> drawn = pos;  // what an emitter would be given
};

// Starts from the same formation, bullet rows and wall boxes as Level, so that the two benchmarks
// differ in how the data is held and not in where things are.
struct PlainLevel {
    // The sizes of the other enemy arrays are taken from pos, which must therefore be declared
    // first. The pool sizes 100 and 50 are repeated as loop bounds here and in PlainEnemyStep and
    // have to change together.
    explicit PlainLevel(int count)
        : pos(static_cast<std::size_t>(count)),
          vel(pos.size(), Vec3(0.0f)),
          rotation(pos.size()),
          health(pos.size(), 255),
          dead(pos.size(), 0),
          archerBullets(100),
          enemyBullets(50) {
        for (int i = 0; i < count; ++i) {
            pos[static_cast<std::size_t>(i)] = FormationCell(i);
        }
        for (std::size_t k = 0; k < 100; ++k) {
            archerBullets.pos[k] = ArcherBulletStart(k);
        }
        for (std::size_t k = 0; k < 50; ++k) {
            enemyBullets.pos[k] = EnemyBulletStart(k);
        }
        for (float x : kWallX) {
            walls.push_back(WallBox(x));
        }
    }

    std::vector<Vec3> pos, vel;
    std::vector<engine::Quat> rotation;
    std::vector<std::uint8_t> health;
    std::vector<char> dead;
    Bullets archerBullets, enemyBullets;
    std::vector<game::CollisionData> walls;
    Vec3 archer{0.0f};
    float espeed = 0.0f, bulletspeed = 0.0f, timer = 1.0f, enemyTimer = 1.0f;
    int nearid = -1;
};

// Callers compare with squared limits, which saves a square root for each pair.
float SquaredDistance(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d);
}

/// Slab test of a ray against the wall boxes.
bool RayHitsWall(const PlainLevel& level, Vec2 origin, Vec2 dir, float length) {
    // With a unit direction, the distances along the ray below are in world units and can be
    // compared with length.
    const Vec2 unit = engine::UnitVector(dir);
    for (const game::CollisionData& box : level.walls) {
        const Vec2 lo = box.center - Vec2(box.xbound, box.ybound);
        const Vec2 hi = box.center + Vec2(box.xbound, box.ybound);
        // Starting from 0 and length limits the test to the segment: a box behind the origin or
        // past the end does not count, while an origin inside a box does.
        float enter = 0.0f, leave = length;
        for (int a = 0; a < 2; ++a) {
            // A ray parallel to this pair of faces would divide by nearly zero. It can only hit if
            // its origin already lies between them; otherwise enter is put past leave, and since
            // enter only grows and leave only shrinks, the miss stands.
            if (std::abs(unit[a]) < 1e-9f) {
                if (origin[a] < lo[a] || origin[a] > hi[a]) {
                    enter = length + 1.0f;
                }
                continue;
            }
            float t0 = (lo[a] - origin[a]) / unit[a], t1 = (hi[a] - origin[a]) / unit[a];
            // The ray is inside the box only where it is inside both slabs, so the latest entry
            // and earliest exit are kept. The min and max also cover negative directions, where t0
            // is the far face.
            enter = std::max(enter, std::min(t0, t1));
            leave = std::min(leave, std::max(t0, t1));
        }
        if (enter <= leave) {
            return true;
        }
    }
    return false;
}

// Handles each enemy completely before the next, so later enemies see the already moved positions
// of earlier ones.
void PlainEnemyStep(PlainLevel& l) {
    const float dt = engine::Time::kFrameTime;
    // Only enemies within 100 units can become nearest; otherwise nearid stays -1. In the
    // formation, enemies 19 and 20 tie at 3.5² + 49² = 2413.25, and the strict comparison keeps
    // 19.
    float neardist = 10000.0f;
    l.nearid = -1;
    const std::size_t n = l.pos.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (l.dead[i]) {
            continue;
        }
        for (std::size_t j = 0; j < n; ++j) {
            const Vec3 d = l.pos[i] - l.pos[j];
            // An enemy within 5 units of another is put exactly 5 away along the line between
            // them. The offset is worked out anew for each j because an earlier push may have
            // moved enemy i.
            if (j != i && !l.dead[j] && glm::dot(d, d) <= 25.0f) {
                l.pos[i] = l.pos[j] + engine::UnitVector(d) * 5.0f;
            }
        }
        l.vel[i] = (l.vel[i] + engine::UnitVector(l.archer - l.pos[i]) * l.espeed) * 0.75f;
        l.pos[i] += l.vel[i];
        const float heading = std::atan2(-l.vel[i].y, l.vel[i].x) * 57.29578f;
        l.rotation[i] = engine::EulerToQuat(Vec3(heading, 90.0f, -90.0f));
        const float s = SquaredDistance(l.pos[i], l.archer);
        if (s < neardist) {
            neardist = s;
            l.nearid = static_cast<int>(i);
        }
        // A hit is anything within about 3.16 units (the square root of 10). The loop stops as
        // soon as health reaches 0 and the enemy is marked dead.
        for (std::size_t k = 0; k < 100 && !l.dead[i]; ++k) {
            if (SquaredDistance(l.pos[i], l.archerBullets.pos[k]) <= 10.0f) {
                l.archerBullets.active[k] = 0;
                l.dead[i] = --l.health[i] == 0;
            }
        }
        // The timer is counted down only at a free slot. With the pool full, all 50 slots are read
        // and it never moves.
        for (std::size_t k = 0; k < 50 && l.health[i] >= 2; ++k) {
            if (!l.enemyBullets.active[k] && (l.enemyTimer -= dt) <= 0.0f) {
                l.enemyTimer = 20.0f;
                break;
            }
        }
        for (const game::CollisionData& r : l.walls) {
            const Vec2 d = Vec2(l.pos[i]) - r.center;
            // Inside a wall, the enemy goes three quarters of the way to the chosen face. At x =
            // -398 in the left wall, with the right face at -395 chosen, it moves to -395.75.
            if (std::abs(d.x) <= r.xbound && std::abs(d.y) <= r.ybound) {
                const float a = game::EnemyController::GetAngle(r.center, Vec2(l.pos[i]));
                const bool side = a <= r.toprightang || a >= r.bottomrightang ||
                                  (r.topleftang <= a && a < r.bottomleftang);
                const Vec2 edge = r.center + (side ? Vec2(std::copysign(r.xbound, d.x), d.y)
                                                   : Vec2(d.x, std::copysign(r.ybound, d.y)));
                l.pos[i] += (Vec3(edge, 0.0f) - l.pos[i]) * 0.75f;
            }
        }
    }
    // The timer is not wound up again here, so once it has run out the pool is searched on every
    // step that has an enemy in range.
    if (neardist <= 8000.0f && l.nearid >= 0 && (l.timer -= dt) <= 0.0f) {
        const auto free =
            std::find(l.archerBullets.active.begin(), l.archerBullets.active.end(), 0);
        benchmark::DoNotOptimize(free);
    }
}

// A bullet ends when its range is used up, when a wall lies within 1.5 units ahead or, for enemy
// bullets, within 10 units of the archer. At zero speed travel never grows, so the same tests are
// repeated each tick.
void PlainFly(PlainLevel& l, Bullets& b, float range, bool hitsArcher) {
    for (std::size_t k = 0; k < b.pos.size(); ++k) {
        if (!b.active[k]) {
            continue;
        }
        b.pos[k] += b.dir[k] * l.bulletspeed;
        b.travel[k] += l.bulletspeed;
        if (b.travel[k] >= range || RayHitsWall(l, Vec2(b.pos[k]), Vec2(b.dir[k]), 1.5f) ||
            (hitsArcher && SquaredDistance(l.archer, b.pos[k]) < 100.0f)) {
            b.active[k] = 0;
        }
    }
    std::copy(b.pos.begin(), b.pos.end(), b.drawn.begin());
}

void BM_PlainArraysTick(benchmark::State& state) {
    PlainLevel level(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PlainEnemyStep(level);
        PlainFly(level, level.archerBullets, 200.0f, false);
        PlainFly(level, level.enemyBullets, 300.0f, true);
        benchmark::DoNotOptimize(level.nearid);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_EnemyControllerTick)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainArraysTick)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
