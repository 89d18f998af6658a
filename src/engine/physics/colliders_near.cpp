#include "engine/physics/colliders_near.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/physics/physics_world_2d.h"
#include "engine/physics/ray_segment.h"

namespace quiver::engine {
namespace {

// Why the kept colliders answer as the world's walk along the ray does. A fixture the walk can
// reach has its box (as Box2D keeps it, grown on every side) overlapping the ray's box, which
// lies in the area give or take a rounding of its end: far less than kRounding. So every
// fixture that could make the world answer yes is kept. The other way round, a kept fixture
// that the ray truly meets is always reached by the walk, since Box2D grows each box by
// b2_aabbExtension, far more than floats err by within kReach of the origin: the area, every
// kept box and every kept body must lie that near.
constexpr float kRounding = 0.05f;
static_assert(kRounding < b2_aabbExtension);
// A unit direction is at most a rounding longer than 1.
constexpr float kDirectionSlack = 1.001f;

/// Collects the proxies whose grown boxes overlap a box, with those boxes, up to a count.
class Collector {
  public:
    Collector(const b2BroadPhase& broadPhase,
              std::array<const b2FixtureProxy*, CollidersNear::kMaxKept>& proxies,
              std::array<Bounds2D, CollidersNear::kMaxKept>& boxes)
        : broadPhase_(broadPhase), proxies_(proxies), boxes_(boxes) {}

    bool QueryCallback(int proxyId) {
        if (count_ == proxies_.size()) {
            overflowed_ = true;
            return false;
        }
        const b2AABB& box = broadPhase_.GetFatAABB(proxyId);
        proxies_[count_] = static_cast<const b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        boxes_[count_] = {{box.lowerBound.x, box.lowerBound.y},
                          {box.upperBound.x, box.upperBound.y}};
        ++count_;
        return true;
    }

    std::size_t count() const { return count_; }
    bool overflowed() const { return overflowed_; }

  private:
    const b2BroadPhase& broadPhase_;
    std::array<const b2FixtureProxy*, CollidersNear::kMaxKept>& proxies_;
    std::array<Bounds2D, CollidersNear::kMaxKept>& boxes_;
    std::size_t count_ = 0;
    bool overflowed_ = false;
};

/// Whether the two boxes share a point.
bool Overlap(const Bounds2D& a, const Bounds2D& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

bool WithinReach(const b2Vec2& point) {
    return std::abs(point.x) <= CollidersNear::kReach && std::abs(point.y) <= CollidersNear::kReach;
}

/// Whether the fixture's box and its body's origin lie within reach.
bool WithinReach(const b2FixtureProxy& proxy) {
    return WithinReach(proxy.aabb.lowerBound) && WithinReach(proxy.aabb.upperBound) &&
           WithinReach(proxy.fixture->GetBody()->GetPosition());
}

bool WithinReach(const Bounds2D& area) {
    const auto inside = [](float v) { return std::abs(v) <= CollidersNear::kReach; };
    // Also false for a box with a NaN corner.
    return inside(area.min.x) && inside(area.min.y) && inside(area.max.x) && inside(area.max.y) &&
           area.min.x <= area.max.x && area.min.y <= area.max.y;
}

}  // namespace

CollidersNear::CollidersNear(PhysicsWorld2D* world, const Bounds2D& area)
    : world_(world), area_(area) {
    if (world_ == nullptr || !WithinReach(area)) {
        return;
    }
    world_->SyncColliders();
    b2AABB box;
    box.lowerBound = b2Vec2(area.min.x - kRounding, area.min.y - kRounding);
    box.upperBound = b2Vec2(area.max.x + kRounding, area.max.y + kRounding);
    const b2BroadPhase& broadPhase = world_->world().GetContactManager().m_broadPhase;
    Collector collector(broadPhase, near_, nearBoxes_);
    broadPhase.Query(&collector, box);
    nearCount_ = collector.count();
    kept_ = !collector.overflowed() &&
            std::all_of(near_.begin(), near_.begin() + static_cast<std::ptrdiff_t>(nearCount_),
                        [](const b2FixtureProxy* proxy) { return WithinReach(*proxy); });
    revision_ = world_->revision_;
}

bool CollidersNear::RaycastHitsAny(const Vec2& origin, const Vec2& direction, float length) {
    if (world_ == nullptr) {
        return false;
    }
    if (!kept_) {
        return world_->RaycastHitsAny(origin, direction, length);
    }
    world_->SyncColliders();
    if (world_->revision_ != revision_) {
        return world_->RaycastHitsAny(origin, direction, length);
    }
    // With nothing near, a ray that cannot leave the area meets nothing, whichever way it goes.
    if (nearCount_ == 0 && Holds(origin, length * kDirectionSlack)) {
        return false;
    }
    Vec2 unit;
    if (!UsableRayDirection(origin, direction, length, unit)) {
        return false;
    }
    b2RayCastInput segment;
    if (!RaySegment(origin, unit, length, segment) || !Holds(origin, 0.0f) ||
        !Holds(Vec2(segment.p2.x, segment.p2.y), 0.0f)) {
        return world_->RaycastHitsAny(origin, direction, length);
    }
    // The walk tests only what the ray's box (its end rounded) overlaps; so may this.
    Bounds2D reached = Bounds2D::At(origin);
    reached.Encapsulate(Vec2(segment.p2.x, segment.p2.y));
    reached.min -= Vec2(kRounding);
    reached.max += Vec2(kRounding);
    for (std::size_t i = 0; i < nearCount_; ++i) {
        if (Overlap(nearBoxes_[i], reached) && SegmentMeets(*near_[i], segment)) {
            return true;
        }
    }
    return false;
}

bool CollidersNear::Holds(const Vec2& point, float margin) const {
    return area_.min.x + margin <= point.x && point.x <= area_.max.x - margin &&
           area_.min.y + margin <= point.y && point.y <= area_.max.y - margin;
}

}  // namespace quiver::engine
