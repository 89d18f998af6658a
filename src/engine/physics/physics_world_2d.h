#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/scene_system.h"
#include "engine/math/types.h"
#include "engine/physics/raycast_hit_2d.h"

class b2World;

namespace quiver::engine {

class Collider2D;

/// The Box2D world of one scene, holding the shapes of its live colliders as static bodies.
/// Made on first use with `scene.System<PhysicsWorld2D>()` and dropped with the scene. Nothing
/// happens per tick: a query first brings the bodies of moved or reshaped colliders up to date,
/// comparing node transform stamps, but only when some node of the scene has moved, a collider
/// has come in, or a new tick has begun since the last query. So edits of a live collider's
/// shape fields show from the next tick; moves and scale changes show at once.
class PhysicsWorld2D final : public SceneSystem {
  public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    Stage stage() const override { return Stage::kLate; }
    void Step(Scene&) override {}

    /// The closest collider on the segment from `origin` along `direction` (any length, not
    /// zero) over `length` world units. A ray that starts inside a collider hits it at its start,
    /// distance 0. A zero direction, a length of 0 or less, or a non-finite input hits nothing.
    /// Allocates nothing unless a collider's shape has to be rebuilt.
    RaycastHit2D Raycast(const Vec2& origin, const Vec2& direction, float length);
    /// Whether Raycast with the same arguments hits anything; cheaper, as it looks for no
    /// closest hit and walks the colliders once.
    bool RaycastHitsAny(const Vec2& origin, const Vec2& direction, float length);
    /// A live collider whose shape contains `point` (edges included), or nullptr.
    Collider2D* OverlapPoint(const Vec2& point);

    /// Called by colliders as they become live and stop being so.
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

    /// The Box2D world; its bodies belong to the colliders.
    b2World& world() { return *world_; }

  private:
    friend class CollidersNear;

    void SyncColliders();
    /// The collider OverlapPoint finds, once the bodies are up to date; remembers the last answer.
    Collider2D* OverlapPointSynced(const Vec2& point);
    Collider2D* FirstContaining(const Vec2& point) const;

    std::unique_ptr<b2World> world_;
    std::vector<Collider2D*> colliders_;
    Scene* scene_ = nullptr;
    bool collidersAdded_ = false;
    std::uint64_t syncedEpoch_ = 0;
    std::int64_t syncedFrame_ = 0;
    /// Grows whenever a body or a shape of the world may have changed.
    std::uint64_t revision_ = 0;
    /// The last point looked up, at which revision, and the collider found there.
    bool pointAnswered_ = false;
    Vec2 answeredPoint_{0.0f};
    std::uint64_t answeredRevision_ = 0;
    Collider2D* pointAnswer_ = nullptr;
};

}  // namespace quiver::engine
