#include "engine/physics/physics_world_2d.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <box2d/box2d.h>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/vectors.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/ray_segment.h"
#include "engine/physics/transform_2d.h"

namespace quiver::engine {
namespace {

Collider2D* OwnerOf(b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

b2Vec2 ToB2(const Vec2& v) {
    return b2Vec2(v.x, v.y);
}

/// Keeps the nearest fixture the ray reports; on a tie the first one reported stays.
class ClosestHit final : public b2RayCastCallback {
  public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (fixture_ == nullptr || fraction < fraction_) {
            fixture_ = fixture;
            point_ = point;
            normal_ = normal;
            fraction_ = fraction;
        }
        return fraction;  // clip the ray: only nearer fixtures matter from here on
    }

    b2Fixture* fixture_ = nullptr;
    b2Vec2 point_{0.0f, 0.0f};
    b2Vec2 normal_{0.0f, 0.0f};
    float fraction_ = 1.0f;
};

/// Stops at the first fixture that contains the point.
class Containing final : public b2QueryCallback {
  public:
    explicit Containing(const b2Vec2& point) : point_(point) {}

    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->TestPoint(point_)) {
            fixture_ = fixture;
            return false;
        }
        return true;
    }

    b2Fixture* fixture_ = nullptr;

  private:
    b2Vec2 point_;
};

/// Walks the broad phase along a ray once, stopping at the first fixture that contains the
/// ray's start or that the ray crosses. Every fixture a point query at the start would find
/// lies on the walk, since its box holds the start.
class AnyHit {
  public:
    explicit AnyHit(const b2BroadPhase& broadPhase) : broadPhase_(broadPhase) {}

    bool Along(const b2RayCastInput& segment) {
        hit_ = false;
        broadPhase_.RayCast(this, segment);
        return hit_;
    }

    float RayCastCallback(const b2RayCastInput& input, int proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        if (SegmentMeets(*proxy, input)) {
            hit_ = true;
            return 0.0f;  // stop the walk
        }
        return input.maxFraction;
    }

  private:
    const b2BroadPhase& broadPhase_;
    bool hit_ = false;
};

// Box2D grows its block pools, its tree of boxes and its broad phase's buffers the first time
// they fill, and keeps them. Filling them once as the world is made, with room for this many
// colliders, lets a level's first query and colliders that come in during play allocate nothing.
constexpr int kRoomForColliders = 64;

void MakeRoom(b2World& world) {
    b2PolygonShape box;
    box.SetAsBox(1.0f, 1.0f);
    b2CircleShape circle;
    circle.m_radius = 1.0f;
    std::array<b2Body*, kRoomForColliders> bodies{};
    for (int i = 0; i < kRoomForColliders; ++i) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(1.5f * static_cast<float>(i), 0.0f);  // each overlaps its neighbours
        bodies[i] = world.CreateBody(&def);
        bodies[i]->CreateFixture(&box, 0.0f);
        bodies[i]->CreateFixture(&circle, 0.0f);
    }
    world.Step(0.0f, 0, 0);  // the broad phase pairs up the overlaps once
    for (b2Body* body : bodies) {
        world.DestroyBody(body);
    }
}

}  // namespace

PhysicsWorld2D::PhysicsWorld2D() : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    MakeRoom(*world_);
    colliders_.reserve(kRoomForColliders);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    for (Collider2D* collider : colliders_) {
        collider->ForgetWorld();
    }
}

void PhysicsWorld2D::Add(Collider2D& collider) {
    scene_ = &collider.scene();
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) {
        colliders_.push_back(&collider);
        collidersAdded_ = true;
        ++revision_;
    }
}

void PhysicsWorld2D::Remove(Collider2D& collider) {
    std::erase(colliders_, &collider);
    ++revision_;
}

void PhysicsWorld2D::SyncColliders() {
    if (scene_ == nullptr) {
        return;
    }
    const std::int64_t frame = Time::FrameCount();
    if (!collidersAdded_ && scene_->TransformEpoch() == syncedEpoch_ && frame == syncedFrame_) {
        return;
    }
    bool changed = false;
    for (Collider2D* collider : colliders_) {
        changed = collider->Sync() || changed;
    }
    if (changed) {
        // Nobody steps this world, so its broad phase would keep every move in its buffer for
        // ever. Pairing up the moved boxes empties it, as the start of a step does, without the
        // rest of a step's work and its clock readings; all bodies are static, so no contacts
        // are made. Box2D hands out its contact manager only as const, though it is no const
        // object: it lives in our own world.
        const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
        ++revision_;
    }
    collidersAdded_ = false;
    syncedEpoch_ = scene_->TransformEpoch();
    syncedFrame_ = frame;
}

RaycastHit2D PhysicsWorld2D::Raycast(const Vec2& origin, const Vec2& direction, float length) {
    RaycastHit2D hit;
    Vec2 unit;
    if (!UsableRayDirection(origin, direction, length, unit)) {
        return hit;
    }
    SyncColliders();
    if (Collider2D* inside = OverlapPointSynced(origin)) {
        hit.collider = inside;
        hit.node = &inside->node();
        hit.point = origin;
        hit.normal = -unit;
        return hit;
    }
    b2RayCastInput segment;
    if (!RaySegment(origin, unit, length, segment)) {
        return hit;
    }
    ClosestHit closest;
    world_->RayCast(&closest, segment.p1, segment.p2);
    if (closest.fixture_ != nullptr) {
        hit.collider = OwnerOf(*closest.fixture_);
        hit.node = &hit.collider->node();
        hit.point = Vec2(closest.point_.x, closest.point_.y);
        hit.normal = Vec2(closest.normal_.x, closest.normal_.y);
        hit.distance = closest.fraction_ * length;
    }
    return hit;
}

bool PhysicsWorld2D::RaycastHitsAny(const Vec2& origin, const Vec2& direction, float length) {
    Vec2 unit;
    if (!UsableRayDirection(origin, direction, length, unit)) {
        return false;
    }
    SyncColliders();
    b2RayCastInput segment;
    if (!RaySegment(origin, unit, length, segment)) {
        return OverlapPointSynced(origin) != nullptr;
    }
    return AnyHit(world_->GetContactManager().m_broadPhase).Along(segment);
}

Collider2D* PhysicsWorld2D::OverlapPoint(const Vec2& point) {
    if (!IsFinite(point)) {
        return nullptr;
    }
    SyncColliders();
    return OverlapPointSynced(point);
}

Collider2D* PhysicsWorld2D::OverlapPointSynced(const Vec2& point) {
    // Rays often start from one point in turn (the archer looks four ways); while the world is
    // unchanged they share the answer, asked for a point of the very same bits.
    if (!pointAnswered_ || answeredRevision_ != revision_ ||
        std::memcmp(&answeredPoint_, &point, sizeof(Vec2)) != 0) {
        pointAnswer_ = FirstContaining(point);
        answeredPoint_ = point;
        answeredRevision_ = revision_;
        pointAnswered_ = true;
    }
    return pointAnswer_;
}

Collider2D* PhysicsWorld2D::FirstContaining(const Vec2& point) const {
    Containing containing(ToB2(point));
    b2AABB box;
    box.lowerBound = ToB2(point);
    box.upperBound = ToB2(point);
    world_->QueryAABB(&containing, box);
    return containing.fixture_ != nullptr ? OwnerOf(*containing.fixture_) : nullptr;
}

}  // namespace quiver::engine
