#include "game/enemies/enemy_controller.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/data/scene_limits.h"
#include "engine/fx/particle_emitter.h"
#include "engine/math/vectors.h"
#include "engine/physics/bounds_2d.h"
#include "engine/physics/colliders_near.h"
#include "engine/physics/physics_2d.h"
#include "game/common/shared_field.h"
#include "game/enemies/en_slot_master.h"
#include "game/level/collisions.h"
#include "game/level/game_manager.h"
#include "game/level/player.h"

namespace quiver::game {
namespace {

constexpr float kActivationSq = 24000.0f;
constexpr float kSeparationSq = 25.0f;
constexpr float kSeparation = 5.0f;
constexpr float kBulletHitSq = 10.0f;
// The quick look over every bullet errs wide, so float rounding never hides a hit from it.
constexpr float kBulletMayHitSq = kBulletHitSq * 1.01f;
// A bullet further than this along x cannot pass the quick look. The margin over its root,
// grown with the distance from the origin, is more than float rounding of an offset anywhere.
constexpr float kBulletMayHitReach = 3.25f;
constexpr float kReachPerUnit = 1e-6f;
static_assert(kBulletMayHitReach * kBulletMayHitReach > kBulletMayHitSq * 1.04f);
static_assert(kReachPerUnit > 2.0f * std::numeric_limits<float>::epsilon());
// Float placement of a point in its grid cell is off by far less than this.
constexpr float kGridRounding = 0.25f;
constexpr float kContactSq = 30.0f;
constexpr float kFiringRangeSq = 8000.0f;
constexpr float kNearSearchStart = 10000.0f;
constexpr float kKillEffectDepth = 5.0f;
constexpr float kKillEffectTime = 0.75f;
constexpr std::size_t kKillEffects = 4;
constexpr float kWallPull = 0.75f;

// Timers lose the frame time in float steps, which leave a few ulps over 0 on the tick they are
// due (1 - 60 * (1/60) is not 0); within this they count as run out, so 1 s is 60 ticks.
constexpr float kTimerRounding = 1e-5f;

constexpr float kArcherShotInterval = 0.1f;
constexpr float kEnemyShotInterval = 20.0f;
constexpr float kArcherRange = 200.0f;
constexpr float kWallLookAhead = 1.5f;
constexpr float kLookAheadSlack = 1.01f;
constexpr float kArcherHitSq = 100.0f;
constexpr float kAimBelowArcher = 10.0f;

float SquaredDistance(const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

/// A float's bits: a value and its sign, a NaN's payload too.
std::uint32_t FloatBits(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// All of these set, a float is an infinity or a NaN.
constexpr std::uint32_t kExponentBits = 0x7f800000u;

/// Archer bullet indices, bit k % 64 of word k / 64 for bullet k.
using BulletBits = std::array<std::uint64_t, 2>;
static_assert(EnemyController::kArcherBullets <= 128);

void SetBit(BulletBits& bits, std::size_t k, bool set) {
    bits[k / 64] |= std::uint64_t{set} << (k % 64);
}

bool HasBit(const BulletBits& bits, std::size_t k) {
    return ((bits[k / 64] >> (k % 64)) & 1) != 0;
}

/// Whether a bullet at `bullet` may be close enough to hit an enemy at `at`.
bool WithinQuickLook(const engine::Vec3& at, const engine::Vec3& bullet) {
    const float dx = at.x - bullet.x;
    const float dy = at.y - bullet.y;
    const float dz = at.z - bullet.z;
    return dx * dx + dy * dy + dz * dz <= kBulletMayHitSq;
}

/// A bullet is drawn turned 90 degrees less than its heading: upward flight is upright.
float BulletAngle(const engine::Vec3& dir) {
    return 90.0f - std::atan2(dir.y, dir.x) * kDegreesPerRadian;
}

/// Puts the indices of a pool's flying bullets into `flying`, in pool order; how many fly.
template <std::size_t N>
std::size_t FindFlying(const std::array<BulletData, N>& data, std::array<std::uint8_t, N>& flying) {
    static_assert(N <= 256);
    std::size_t count = 0;
    for (std::size_t k = 0; k < N; ++k) {
        if (data[k].isactive) {
            flying[count++] = static_cast<std::uint8_t>(k);
        }
    }
    return count;
}

/// The box that the wall look-ahead of every flying bullet lies in once the bullets have taken
/// this tick's step, or nothing when none flies.
template <std::size_t N>
std::optional<engine::Bounds2D> LookAheadArea(const std::array<engine::Particle, N>& particles,
                                              const std::array<BulletData, N>& data,
                                              std::span<const std::uint8_t> flying) {
    std::optional<engine::Bounds2D> area;
    for (const std::uint8_t k : flying) {
        const engine::Vec3 at = particles[k].position + data[k].dir * EnemyController::bulletspeed;
        const engine::Vec2 flat(at.x, at.y);
        if (area) {
            area->Encapsulate(flat);
        } else {
            area = engine::Bounds2D::At(flat);
        }
    }
    if (area) {
        // A unit direction may be a rounding over 1 long.
        const engine::Vec2 reach(kWallLookAhead * kLookAheadSlack);
        area->min -= reach;
        area->max += reach;
    }
    return area;
}

void Launch(engine::Particle& particle, BulletData& data, const engine::Vec3& from,
            const engine::Vec3& toward) {
    particle.position = from;
    data.dir = engine::UnitVector(toward - from);
    data.angle = BulletAngle(data.dir);
    particle.rotation = data.angle;
    data.isactive = true;
    data.distravel = 0.0f;
}

/// `node` and everything below it.
std::size_t NodesUnder(const engine::Node& node) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        count += NodesUnder(*node.Child(i));
    }
    return count;
}

}  // namespace

QUIVER_SHARED_FIELD(engine::Handle<EnemyController>, EnemyController::instance);

void EnemyController::Describe(engine::TypeBuilder<EnemyController>& t) {
    t.Field("player", &EnemyController::player);
    t.Field("maxspeed", &EnemyController::maxspeed);
    t.Field("enemies", &EnemyController::enemies);
    t.Field("enemy", &EnemyController::enemy);
    t.Field("slot", &EnemyController::slot);
    t.Field("ps", &EnemyController::ps);
    t.Field("ens", &EnemyController::ens);
    t.Field("mbullets", &EnemyController::mbullets);
    t.Field("ebullets", &EnemyController::ebullets);
    t.Field("mbulletdata", &EnemyController::mbulletdata);
    t.Field("ebulletdata", &EnemyController::ebulletdata);
    t.Field("bullettimeinterval", &EnemyController::bullettimeinterval);
    t.Field("ebulletimer", &EnemyController::ebulletimer);
    t.Field("idlebulletpos", &EnemyController::idlebulletpos);
    t.Field("nearid", &EnemyController::nearid);
    t.Field("neardist", &EnemyController::neardist);
    t.Field("colliderss", &EnemyController::colliderss);
    t.Field("bulletalt", &EnemyController::bulletalt);
    t.Field("killeff", &EnemyController::killeff);
    t.Field("enemytemplates", &EnemyController::enemytemplates);
    t.Field("status", &EnemyController::status);
    t.Field("et1", &EnemyController::et1);
    t.Field("et2", &EnemyController::et2);
    t.Field("et3", &EnemyController::et3);
    t.Field("et4", &EnemyController::et4);
    t.Method("Reset", &EnemyController::Reset);
    t.Method("SetSpeed", &EnemyController::SetSpeed);
}

// -- Set-up -------------------------------------------------------------------------------------

void EnemyController::Start() {
    instance = this;
    // The kill effects wait inactive; their particles get room now rather than at the first kill.
    for (const engine::Handle<engine::Node>& effect : killeff) {
        if (auto* emitter =
                effect ? effect->GetComponentInChildren<engine::ParticleEmitter>() : nullptr) {
            emitter->FitBuffer();
        }
    }
    if (ps) {
        ps->Emit(static_cast<int>(kArcherBullets));
        ps->GetParticles(mbullets);
    }
    if (ens) {
        ens->Emit(static_cast<int>(kEnemyBullets));
        ens->GetParticles(ebullets);
    }
    for (engine::Particle& particle : mbullets) {
        particle.position = idlebulletpos;
    }
    for (engine::Particle& particle : ebullets) {
        particle.position = idlebulletpos;
    }
    status = 0;
    enemieskilled = 0;
    InitEnemies();
}

void EnemyController::InitEnemies() {
    const auto* master = scene().FindComponent<EnSlotMaster>();
    if (master != nullptr) {
        slot = master->enems;
    } else {
        slot.clear();  // no active layout lists formations: a level without enemies
    }
    std::vector<engine::Handle<engine::Node>> members;
    std::size_t nodesLeft = engine::SceneLimits::kMaxFormationNodes;
    for (const EnSlot& s : slot) {
        LayOutSlot(s, members, nodesLeft);
    }
    enemies = std::move(members);
    enemy.assign(enemies.size(), Enemy{});
    positions_.assign(enemies.size(), engine::Vec3(0.0f));
    grid_.Reserve(enemies.size());
    engine::Node* archer = player ? &player->node() : nullptr;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        Enemy& record = enemy[i];
        record.en = enemies[i];
        record.player = archer;
        record.speed = maxspeed;
        record.isactivated = false;
        record.initpos = enemies[i]->Position();
        record.health = Enemy::HealthFromName(enemies[i]->name());
    }
}

void EnemyController::LayOutSlot(const EnSlot& s,
                                 std::vector<engine::Handle<engine::Node>>& members,
                                 std::size_t& nodesLeft) {
    engine::Node* templ = s.entemplate.Get();
    if (templ == nullptr) {
        engine::Log::Write("EnemyController: a slot without an enemy template adds no enemies");
        return;
    }
    if (templ->GetComponentInChildren<EnemyController>() != nullptr) {
        // Each copy's controller would lay out copies of its own, without end.
        engine::Log::Write("EnemyController: the enemy template " + templ->Path() +
                           " holds an enemy controller; its slot adds no enemies");
        return;
    }
    const std::string healthName = std::to_string(s.health);
    templ->SetName(healthName);
    const std::size_t first = members.size();
    members.emplace_back(templ);
    if (s.rows < 1 || s.columns < 1) {
        return;
    }
    int rows = engine::Random::Range(2, s.rows);
    int columns = engine::Random::Range(2, s.columns);
    // Counted wide and compared by division: slots made in code are not bounded as files are.
    const std::size_t copies =
        static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) - 1;
    const std::size_t nodesPerCopy = NodesUnder(*templ);
    if (copies > nodesLeft / nodesPerCopy) {
        engine::Log::Write(fmt::format(
            "EnemyController: {} copies of {} ({} nodes each) are more than formations may copy "
            "({} nodes in all); it keeps its template alone",
            copies, templ->Path(), nodesPerCopy, engine::SceneLimits::kMaxFormationNodes));
        rows = columns = 1;
    } else {
        nodesLeft -= copies * nodesPerCopy;
    }
    const engine::Vec3 centre = templ->Position();
    for (int copy = 1; copy < rows * columns; ++copy) {
        engine::Node* member = scene().Instantiate(*templ, &scene().root());
        member->SetPosition(centre);
        member->SetRotation(templ->Rotation());
        member->SetName(healthName);
        members.emplace_back(member);
    }
    for (int j = 0; j < rows; ++j) {
        for (int k = 0; k < columns; ++k) {
            const float x = centre.x - s.hdist * static_cast<float>(columns - 1) / 2.0f +
                            s.hdist * static_cast<float>(k);
            const float y = centre.y - s.hdist * static_cast<float>(rows - 1) / 2.0f +
                            s.hdist * static_cast<float>(j);
            members[first + static_cast<std::size_t>(j * columns + k)]->SetPosition(
                engine::Vec3(x, y, 0.0f));
        }
    }
}

void EnemyController::Reset() {
    for (Enemy& record : enemy) {
        record.Reset();
    }
    enemieskilled = 0;
    status = 0;
}

void EnemyController::SetSpeed(float) {
    for (Enemy& record : enemy) {
        record.speed = maxspeed;
    }
}

// -- Per frame ----------------------------------------------------------------------------------

void EnemyController::Update() {
    if (GameManager::paused || !player) {
        return;
    }
    EnemyUpdate();
    BulletUpdate();
}

bool EnemyController::ArcherAlive() const {
    return player && player->isdead == 0;
}

void EnemyController::EnemyUpdate() {
    nearid = -1;
    neardist = kNearSearchStart;
    const engine::Vec3 archer = player->node().Position();
    ReadPositions();
    archerBulletsLoaded_ = false;
    freeEnemyShotsFound_ = false;
    for (std::size_t i = 0; i < enemy.size(); ++i) {
        Enemy& record = enemy[i];
        if ((record.isactivated && record.isdead) || !record.en) {
            continue;  // dead, or gone from the scene
        }
        if (!record.isactivated) {
            record.isactivated = SquaredDistance(positions_[i], archer) <= kActivationSq;
        } else if (!record.isdead) {
            StepActiveEnemy(i, archer);
        }
    }
    if (nearid >= 0) {
        player->AimPoint(positions_[static_cast<std::size_t>(nearid)]);
    } else {
        player->AimVelocity();
    }
    if (ArcherAlive()) {
        if (neardist <= kContactSq && status == 0) {
            KillArcher();
        }
        // Runs even when the contact just killed the archer: the shot was already due.
        if (neardist <= kFiringRangeSq && nearid >= 0) {
            bullettimeinterval -= engine::Time::ScaledFrameTime();
            if (bullettimeinterval <= kTimerRounding) {
                ArcherFire(nearid);
            }
        }
    }
    HideFinishedKillEffects();
}

// An enemy that was killed after it woke is never looked at again until a reset revives it,
// and none crowds another, so where it stands is not read. The others are read from the scene
// and moved in the grid when they stand somewhere else than the last tick left them.
void EnemyController::ReadPositions() {
    if (positions_.size() != enemy.size() || grid_.Capacity() != enemy.size()) {
        positions_.resize(enemy.size());  // a roster changed from outside since Start
        grid_.Reserve(enemy.size());
    }
    for (std::size_t i = 0; i < enemy.size(); ++i) {
        const Enemy& record = enemy[i];
        const auto id = static_cast<std::uint32_t>(i);
        if (record.isactivated && record.isdead) {
            grid_.Remove(id);  // shorter bucket lists for the searches of the living
            continue;
        }
        const engine::Node* body = record.en.Get();
        if (body == nullptr) {
            grid_.Remove(id);
            continue;
        }
        const engine::Vec3 at = body->Position();
        if (!(at == positions_[i]) || !grid_.Holds(id)) {
            grid_.Place(id, at);
        }
        positions_[i] = at;
    }
}

void EnemyController::StepActiveEnemy(std::size_t i, const engine::Vec3& archer) {
    Enemy& record = enemy[i];
    engine::Node& body = *record.en;
    Separate(i, body);
    record.Simulate();
    positions_[i] = body.Position();
    const float toArcher = SquaredDistance(positions_[i], archer);
    if (toArcher < neardist) {
        nearid = static_cast<std::int32_t>(i);
        neardist = toArcher;
    }
    TakeArcherHits(i);
    if (record.Shoots() && ArcherAlive()) {
        EnemyFire(i);
    }
    if (PushOutOfWalls(body)) {
        positions_[i] = body.Position();
    }
    grid_.Place(static_cast<std::uint32_t>(i), positions_[i]);
}

// Each neighbour in turn, in roster order, pushes the enemy out to the separation distance
// from it, so every push starts where the last one left the enemy. The grid names the
// neighbours that can be close enough; when none of them is, nothing pushes. Once the pushes
// carry the enemy too far from where the search began for the grid's cells to be sure, the rest
// of the roster is tested in full.
void EnemyController::Separate(std::size_t i, engine::Node& body) {
    const engine::Vec3 origin = positions_[i];
    engine::Vec3 at = origin;
    bool moved = false;
    std::size_t fullFrom = 0;
    if (NeighbourGrid::Covers(origin)) {
        if (!grid_.AnyAround(origin, [&](std::uint32_t j) { return Crowds(i, j, origin); })) {
            return;  // the first push would have to come from one of these
        }
        const std::span<std::uint32_t> neighbours = grid_.Around(origin);
        std::sort(neighbours.begin(), neighbours.end());
        fullFrom = enemy.size();
        for (const std::uint32_t j : neighbours) {
            if (!PushApart(i, j, at)) {
                continue;
            }
            moved = true;
            if (!WithinGridReach(origin, at)) {
                fullFrom = j + 1;
                break;
            }
        }
    }
    for (std::size_t j = fullFrom; j < enemy.size(); ++j) {
        moved = PushApart(i, j, at) || moved;
    }
    if (moved) {
        positions_[i] = at;
        body.SetPosition(at);
    }
}

bool EnemyController::Crowds(std::size_t i, std::size_t j, const engine::Vec3& at) const {
    const engine::Vec3 apart = at - positions_[j];
    // Written as not farther, so that a position gone NaN still counts as close.
    return !(glm::dot(apart, apart) > kSeparationSq) && j != i && !enemy[j].isdead && enemy[j].en;
}

bool EnemyController::PushApart(std::size_t i, std::size_t j, engine::Vec3& at) const {
    if (!Crowds(i, j, at)) {
        return false;
    }
    at = positions_[j] + engine::UnitVector(at - positions_[j]) * kSeparation;
    return true;
}

bool EnemyController::WithinGridReach(const engine::Vec3& origin, const engine::Vec3& at) {
    // Past the cells searched every point is more than a cell away from the origin; an enemy
    // still this close to it cannot be within the separation distance of one of them.
    constexpr float kReach = NeighbourGrid::kCell - kSeparation - kGridRounding;
    return std::abs(at.x - origin.x) < kReach && std::abs(at.y - origin.y) < kReach;
}

void EnemyController::LoadArcherBulletPositions() {
    const std::uint32_t idleX = FloatBits(idlebulletpos.x);
    const std::uint32_t idleY = FloatBits(idlebulletpos.y);
    const std::uint32_t idleZ = FloatBits(idlebulletpos.z);
    BulletBits loose{};
    bool idle = false;
    for (std::size_t k = 0; k < kArcherBullets; ++k) {
        const engine::Vec3& at = mbullets[k].position;
        const std::uint32_t x = FloatBits(at.x);
        // Idle bullets stand on the idle point to the bit, so one look covers them all; off the
        // number line a bullet is never near anything. Tested without branches: which bullets
        // are loose changes from bullet to bullet.
        const bool waiting = (x == idleX) & (FloatBits(at.y) == idleY) & (FloatBits(at.z) == idleZ);
        const bool finite = (x & kExponentBits) != kExponentBits;
        idle |= waiting;
        SetBit(loose, k, finite & !waiting);
        bulletX_[k] = at.x;
        bulletY_[k] = at.y;
        bulletZ_[k] = at.z;
    }
    idleArcherBullets_ = idle;
    // Last tick's order of those still loose, then the newly loose ones.
    BulletBits listed{};
    std::size_t count = 0;
    for (std::size_t n = 0; n < looseArcherBullets_; ++n) {
        const std::uint8_t k = archerBulletsByX_[n];
        if (HasBit(loose, k)) {
            archerBulletsByX_[count++] = k;
            SetBit(listed, k, true);
        }
    }
    for (std::size_t w = 0; w < loose.size(); ++w) {
        for (std::uint64_t fresh = loose[w] & ~listed[w]; fresh != 0; fresh &= fresh - 1) {
            archerBulletsByX_[count++] =
                static_cast<std::uint8_t>(w * 64 + std::countr_zero(fresh));
        }
    }
    looseArcherBullets_ = count;
    // Insertion sort: last tick's order is nearly right, so this is close to one pass.
    for (std::size_t i = 1; i < count; ++i) {
        const std::uint8_t moving = archerBulletsByX_[i];
        const float x = bulletX_[moving];
        std::size_t j = i;
        for (; j > 0 && bulletX_[archerBulletsByX_[j - 1]] > x; --j) {
            archerBulletsByX_[j] = archerBulletsByX_[j - 1];
        }
        archerBulletsByX_[j] = moving;
    }
    archerBulletsLoaded_ = true;
}

void EnemyController::ForgetArcherBullet(std::size_t k) {
    const auto begin = archerBulletsByX_.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(looseArcherBullets_);
    const auto listed = std::find(begin, end, static_cast<std::uint8_t>(k));
    if (listed != end) {
        std::copy(listed + 1, end, listed);
        --looseArcherBullets_;
    }
    idleArcherBullets_ = true;  // retired onto the idle point
}

bool EnemyController::ArcherBulletMayHit(const engine::Vec3& at) const {
    const float reach = kBulletMayHitReach + std::abs(at.x) * kReachPerUnit;
    const auto end = archerBulletsByX_.begin() + static_cast<std::ptrdiff_t>(looseArcherBullets_);
    auto it = std::lower_bound(archerBulletsByX_.begin(), end, at.x - reach,
                               [this](std::uint8_t k, float x) { return bulletX_[k] < x; });
    bool near = idleArcherBullets_ && WithinQuickLook(at, idlebulletpos);
    for (; it != end && bulletX_[*it] <= at.x + reach; ++it) {
        near |= WithinQuickLook(at, engine::Vec3(bulletX_[*it], bulletY_[*it], bulletZ_[*it]));
    }
    return near;
}

void EnemyController::TakeArcherHits(std::size_t i) {
    Enemy& record = enemy[i];
    if (!archerBulletsLoaded_) {
        LoadArcherBulletPositions();
    }
    if (!ArcherBulletMayHit(positions_[i])) {
        return;
    }
    for (std::size_t k = 0; k < kArcherBullets && !record.isdead; ++k) {
        if (SquaredDistance(positions_[i], mbullets[k].position) > kBulletHitSq) {
            continue;
        }
        Retire(mbullets[k], mbulletdata[k]);
        ForgetArcherBullet(k);
        --record.health;
        if (record.health == 0) {
            record.Disable();
            ++enemieskilled;
        }
        ShowKillEffect(positions_[i]);
    }
}

void EnemyController::ShowKillEffect(const engine::Vec3& at) {
    const std::size_t usable = std::min(killeff.size(), kKillEffects);
    for (std::size_t e = 0; e < usable; ++e) {
        engine::Node* effect = killeff[e].Get();
        if (effect == nullptr || effect->ActiveInScene()) {
            continue;
        }
        effect->SetPosition(at - engine::Vec3(0.0f, 0.0f, kKillEffectDepth));
        effect->SetActive(true);
        KillEffectTimer(e) = kKillEffectTime;
        return;
    }
}

void EnemyController::HideFinishedKillEffects() {
    for (std::size_t e = 0; e < kKillEffects; ++e) {
        float& timer = KillEffectTimer(e);
        if (timer <= 0.0f) {
            continue;
        }
        timer -= engine::Time::ScaledFrameTime();
        if (timer <= kTimerRounding) {
            timer = 0.0f;
            if (e < killeff.size() && killeff[e]) {
                killeff[e]->SetActive(false);
            }
        }
    }
}

float& EnemyController::KillEffectTimer(std::size_t effect) {
    switch (effect) {
        case 0:
            return et1;
        case 1:
            return et2;
        case 2:
            return et3;
        default:
            return et4;
    }
}

void EnemyController::KillArcher() {
    // A won level stays won: past the finish the enemies may still move, but cannot kill.
    if (player->finish) {
        return;
    }
    player->isdead = 1;
    status = 1;
    if (GameManager* manager = GameManager::instance.Get()) {
        manager->ShowFail();
    }
}

// -- Firing -------------------------------------------------------------------------------------

void EnemyController::ArcherFire(std::int32_t target) {
    const auto free = std::find_if(mbulletdata.begin(), mbulletdata.end(),
                                   [](const BulletData& data) { return !data.isactive; });
    if (free == mbulletdata.end()) {
        return;  // the countdown stays run out, so the shot leaves once a slot frees
    }
    const auto k = static_cast<std::size_t>(free - mbulletdata.begin());
    const engine::Node* muzzle = bulletalt != 0 ? player->rs.Get() : player->ls.Get();
    const engine::Vec3 from = muzzle != nullptr ? muzzle->Position() : player->node().Position();
    Launch(mbullets[k], mbulletdata[k], from, positions_[static_cast<std::size_t>(target)]);
    bullettimeinterval = kArcherShotInterval;
    bulletalt = bulletalt == 0 ? 1 : 0;
}

void EnemyController::FindFreeEnemyShots() {
    freeEnemyShots_ = 0;
    for (std::size_t k = 0; k < kEnemyBullets; ++k) {
        freeEnemyShots_ |= ebulletdata[k].isactive ? 0 : std::uint64_t{1} << k;
    }
    freeEnemyShotsFound_ = true;
}

void EnemyController::EnemyFire(std::size_t i) {
    if (!freeEnemyShotsFound_) {
        FindFreeEnemyShots();
    }
    const float frameTime = engine::Time::ScaledFrameTime();
    for (std::uint64_t slots = freeEnemyShots_; slots != 0; slots &= slots - 1) {
        // One shared timer, worn down once per free slot passed: more room, sooner fire.
        ebulletimer -= frameTime;
        if (ebulletimer > kTimerRounding) {
            continue;
        }
        ebulletimer = kEnemyShotInterval;
        const auto k = static_cast<std::size_t>(std::countr_zero(slots));
        const engine::Node& body = *enemy[i].en;
        const engine::Vec3 from =
            body.ChildCount() > 0 ? body.Child(0)->Position() : body.Position();
        const engine::Vec3 aim =
            player->node().Position() - engine::Vec3(0.0f, 0.0f, kAimBelowArcher);
        Launch(ebullets[k], ebulletdata[k], from, aim);
        freeEnemyShots_ &= ~(std::uint64_t{1} << k);
        return;
    }
}

// -- Walls --------------------------------------------------------------------------------------

bool EnemyController::PushOutOfWalls(engine::Node& body) {
    const Collisions* level = colliderss.Get();
    if (level == nullptr) {
        return false;
    }
    const std::size_t measured =
        std::min(level->levelcolliders.size(), level->collisiondata.size());
    bool pushed = false;
    engine::Vec3 at = body.Position();
    for (std::size_t c = 0; c < measured; ++c) {
        const CollisionData& r = level->collisiondata[c];
        const engine::Vec2 p(at.x, at.y);
        const engine::Vec2 d = p - r.center;
        if (d.x < -r.xbound || d.x > r.xbound || d.y < -r.ybound || d.y > r.ybound) {
            continue;
        }
        const float a = GetAngle(r.center, p);
        const float sx = d.x < 0.0f ? -1.0f : 1.0f;
        const float sy = d.y < 0.0f ? -1.0f : 1.0f;
        const bool sideSector = a <= r.toprightang || a >= r.bottomrightang ||
                                (r.topleftang <= a && a < r.bottomleftang);
        const bool endSector = (r.toprightang <= a && a < r.topleftang) ||
                               (r.bottomleftang <= a && a < r.bottomrightang);
        const float ox = sideSector ? sx * r.xbound : d.x;
        const float oy = endSector ? sy * r.ybound : d.y;
        const engine::Vec3 edge(r.center.x + ox, r.center.y + oy, 0.0f);
        body.SetPosition(at + (edge - at) * kWallPull);
        at = body.Position();
        pushed = true;
    }
    return pushed;
}

// -- Bullets ------------------------------------------------------------------------------------

void EnemyController::BulletUpdate() {
    FlyPool(mbullets, mbulletdata, kArcherRange, false);
    if (ps) {
        ps->SetParticles(mbullets);
    }
    FlyPool(ebullets, ebulletdata, kEnemyRange, true);
    if (ens) {
        ens->SetParticles(ebullets);
    }
}

template <std::size_t N>
void EnemyController::FlyPool(std::array<engine::Particle, N>& particles,
                              std::array<BulletData, N>& data, float range, bool hitsArcher) {
    // Nothing launches a bullet while the pool flies, so those flying now are all that move.
    std::array<std::uint8_t, N> flyingSlots{};
    const std::span<const std::uint8_t> flying(flyingSlots.data(), FindFlying(data, flyingSlots));
    const std::optional<engine::Bounds2D> area = LookAheadArea(particles, data, flying);
    if (!area) {
        return;  // none flying
    }
    engine::CollidersNear walls = engine::Physics2D::CollidersIn(*area);
    for (const std::uint8_t k : flying) {
        BulletData& bullet = data[k];
        engine::Particle& particle = particles[k];
        particle.position += bullet.dir * bulletspeed;
        bullet.distravel += bulletspeed;
        if (bullet.distravel >= range) {
            Retire(particle, bullet);
            continue;
        }
        const engine::Vec2 origin(particle.position.x, particle.position.y);
        if (walls.RaycastHitsAny(origin, engine::Vec2(bullet.dir.x, bullet.dir.y),
                                 kWallLookAhead)) {
            Retire(particle, bullet);
            continue;
        }
        if (hitsArcher && ArcherAlive() &&
            SquaredDistance(player->node().Position(), particle.position) < kArcherHitSq) {
            Retire(particle, bullet);
            KillArcher();
        }
    }
}

void EnemyController::Retire(engine::Particle& particle, BulletData& data) const {
    data.isactive = false;
    particle.position = idlebulletpos;
}

// -- Trace --------------------------------------------------------------------------------------

void EnemyController::WriteTrace(engine::TraceLine& tick) const {
    int active = 0;
    int dead = 0;
    for (const Enemy& record : enemy) {
        dead += record.isdead ? 1 : 0;
        active += record.isactivated && !record.isdead ? 1 : 0;
    }
    const auto flying = [](const auto& pool) {
        return std::count_if(pool.begin(), pool.end(),
                             [](const BulletData& data) { return data.isactive; });
    };
    tick.Add("kills", enemieskilled);
    tick.AddObject("enemies", {{"active", active}, {"count", enemy.size()}, {"dead", dead}});
    tick.AddObject("bullets", {{"archer", flying(mbulletdata)}, {"enemy", flying(ebulletdata)}});
    tick.Add("status", status);
}

}  // namespace quiver::game
