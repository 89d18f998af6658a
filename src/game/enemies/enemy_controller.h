#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/trace_source.h"
#include "engine/fx/particle.h"
#include "engine/math/types.h"
#include "game/common/angles.h"
#include "game/common/kill_count.h"
#include "game/common/replayable.h"
#include "game/common/speed_factors.h"
#include "game/enemies/bullet_data.h"
#include "game/enemies/en_slot.h"
#include "game/enemies/enemy.h"
#include "game/enemies/neighbour_grid.h"

namespace quiver::engine {
class ParticleEmitter;
}  // namespace quiver::engine

namespace quiver::game {

class Collisions;
class Player;

/// Lays the level's enemies out in formations, steps them every frame (wake, keep apart, seek,
/// get hit, fire, keep out of walls), fires the archer's shots and flies both bullet pools.
class EnemyController : public Replayable, public engine::TraceSource {
  public:
    static constexpr std::size_t kArcherBullets = 100;
    static constexpr std::size_t kEnemyBullets = 50;
    /// How far an enemy's orb flies before it goes, in world units.
    static constexpr float kEnemyRange = 300.0f;

    static void Describe(engine::TypeBuilder<EnemyController>& t);

    void Start() override;
    void Update() override;

    /// Every enemy back at its lay-out position, waiting, with full hit points; kills at 0.
    void Reset() override;
    void SetSpeed(float unused);

    /// Adds `kills`, `enemies` {count, active, dead}, `bullets` {archer, enemy} and `status`.
    void WriteTrace(engine::TraceLine& tick) const override;

    /// Degrees of the direction from `cen` to `pt`, counter-clockwise from +x, in [0, 360).
    static float GetAngle(const engine::Vec2& cen, const engine::Vec2& pt) {
        return game::GetAngle(cen, pt);
    }

    static engine::Handle<EnemyController> instance;
    // The kill count and the speed factors are kept in common, where level play reads and
    // writes them too; these are their names here.
    static inline std::int32_t& enemieskilled = KillCount::shared;
    static inline float& espeed = SpeedFactors::shared.espeed;
    static inline float& bulletspeed = SpeedFactors::shared.bulletspeed;

    engine::Handle<Player> player;
    float maxspeed = 0.1f;
    std::vector<engine::Handle<engine::Node>> enemies;
    std::vector<Enemy> enemy;
    std::vector<EnSlot> slot;
    engine::Handle<engine::ParticleEmitter> ps;
    engine::Handle<engine::ParticleEmitter> ens;
    std::array<engine::Particle, kArcherBullets> mbullets{};
    std::array<engine::Particle, kEnemyBullets> ebullets{};
    std::array<BulletData, kArcherBullets> mbulletdata{};
    std::array<BulletData, kEnemyBullets> ebulletdata{};
    float bullettimeinterval = 1.0f;
    float ebulletimer = 1.0f;
    engine::Vec3 idlebulletpos{0.0f, -5000.0f, 0.0f};
    std::int32_t nearid = 0;
    float neardist = 0.0f;
    engine::Handle<Collisions> colliderss;
    std::int32_t bulletalt = 0;
    std::vector<engine::Handle<engine::Node>> killeff;
    std::vector<engine::Handle<engine::Node>> enemytemplates;
    std::uint8_t status = 0;
    float et1 = 0.0f;
    float et2 = 0.0f;
    float et3 = 0.0f;
    float et4 = 0.0f;

  private:
    void InitEnemies();
    /// Lays out one slot's members, copying no more than `nodesLeft` nodes (and taking them
    /// off it); a slot that would copy more keeps its template alone.
    void LayOutSlot(const EnSlot& s, std::vector<engine::Handle<engine::Node>>& members,
                    std::size_t& nodesLeft);
    void EnemyUpdate();
    void ReadPositions();
    void StepActiveEnemy(std::size_t i, const engine::Vec3& archer);
    void Separate(std::size_t i, engine::Node& body);
    /// Whether enemy `j` is another live enemy within the separation distance of `at`.
    bool Crowds(std::size_t i, std::size_t j, const engine::Vec3& at) const;
    bool PushApart(std::size_t i, std::size_t j, engine::Vec3& at) const;
    static bool WithinGridReach(const engine::Vec3& origin, const engine::Vec3& at);
    void LoadArcherBulletPositions();
    /// Bullet `k`, just retired by a hit, leaves the loose bullets for the idle point.
    void ForgetArcherBullet(std::size_t k);
    bool ArcherBulletMayHit(const engine::Vec3& at) const;
    void TakeArcherHits(std::size_t i);
    void ShowKillEffect(const engine::Vec3& at);
    void HideFinishedKillEffects();
    float& KillEffectTimer(std::size_t effect);
    void KillArcher();
    void ArcherFire(std::int32_t target);
    void EnemyFire(std::size_t i);
    void FindFreeEnemyShots();
    /// Pulls `body` toward the edge of every wall it stands in; whether any did.
    bool PushOutOfWalls(engine::Node& body);
    void BulletUpdate();
    template <std::size_t N>
    void FlyPool(std::array<engine::Particle, N>& particles, std::array<BulletData, N>& data,
                 float range, bool hitsArcher);
    void Retire(engine::Particle& particle, BulletData& data) const;
    bool ArcherAlive() const;

    /// Enemy positions as this frame has moved them, so the all-pairs passes read plain memory.
    std::vector<engine::Vec3> positions_;
    NeighbourGrid grid_;
    /// The archer's loose bullets (neither waiting on the idle point nor off the number line)
    /// by axis, for a quick look whether any is near an enemy. Loaded when the first enemy
    /// looks in a tick: only a hit moves a bullet during the enemy step, and it takes that one
    /// out.
    bool archerBulletsLoaded_ = false;
    std::array<float, kArcherBullets> bulletX_{};
    std::array<float, kArcherBullets> bulletY_{};
    std::array<float, kArcherBullets> bulletZ_{};
    /// The loose bullets' indices by x: the quick look reads only the run of bullets within
    /// reach of an enemy's x. Kept between ticks, as the order changes little.
    std::array<std::uint8_t, kArcherBullets> archerBulletsByX_{};
    std::size_t looseArcherBullets_ = 0;
    /// Whether any bullet waits on the idle point, looked at once for all of them.
    bool idleArcherBullets_ = false;
    /// The enemies' free bullet slots, bit k for slot k, found when the first enemy fires in a
    /// tick. Only an enemy's shot takes a slot during the step, and bullets retire only as they
    /// fly, so the step passes the free slots without reading the whole pool per enemy.
    bool freeEnemyShotsFound_ = false;
    std::uint64_t freeEnemyShots_ = 0;
    static_assert(kEnemyBullets <= 64);
};

}  // namespace quiver::game
