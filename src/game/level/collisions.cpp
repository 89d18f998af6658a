/*
 * Measures the world boxes of the level's 2D colliders and intersects a line with a segment. Start
 * only makes room and schedules InitColliders, which refills levelcolliders and then has GetData
 * rebuild collisiondata, so the same index means the same collider in both vectors. GetIntersept
 * does not use those measurements: it reads the four bound fields as the limits of the play field.
 */
#include "game/level/collisions.h"

#include <cmath>

#include "engine/core/type_registry.h"
#include "engine/physics/physics_2d.h"
#include "game/common/angles.h"

namespace quiver::game {
namespace {

// A vertical segment or line is tilted this much so its slope is finite.
constexpr float kSegmentNudge = 0.01f;
constexpr float kLineNudge = 0.1f;

}  // namespace

void Collisions::Describe(engine::TypeBuilder<Collisions>& t) {
    t.Field("leftbound", &Collisions::leftbound);
    t.Field("rightbound", &Collisions::rightbound);
    t.Field("topbound", &Collisions::topbound);
    t.Field("bottbound", &Collisions::bottbound);
    t.Field("levelcolliders", &Collisions::levelcolliders);
    t.Field("collisiondata", &Collisions::collisiondata);
    t.Method("InitColliders", &Collisions::InitColliders);
    t.Method("GetData", &Collisions::GetData);
    t.Method("GetBounds", &Collisions::GetBounds);
}

void Collisions::Start() {
    engine::Physics2D::AllColliders(found_);
    // With 40 colliders at the start there is room for 56, so up to 16 more can appear before the
    // measurement without any of the three vectors having to grow.
    const std::size_t room = found_.size() + kRoomToSpare;
    found_.reserve(room);
    levelcolliders.reserve(room);
    collisiondata.reserve(room);
    Invoke("InitColliders", kMeasureDelay);
}

void Collisions::InitColliders() {
    engine::Physics2D::AllColliders(found_);
    levelcolliders.assign(found_.begin(), found_.end());
    GetData();
}

void Collisions::GetData() {
    // Every entry starts from defaults, so a collider that has gone leaves a zeroed box at its
    // index instead of shifting the later ones.
    collisiondata.assign(levelcolliders.size(), CollisionData{});
    for (std::size_t i = 0; i < levelcolliders.size(); ++i) {
        const engine::Collider2D* collider = levelcolliders[i].Get();
        if (collider == nullptr) {
            continue;
        }
        const engine::Bounds2D box = collider->WorldBounds();
        const engine::Vec2 c = box.Center();
        const engine::Vec2 e = box.Extents();
        const float right = c.x + e.x;
        const float top = c.y + e.y;
        CollisionData& data = collisiondata[i];
        data.center = c;
        // Centre to edge is half the width: centre 3 with extent 2 puts the right edge at 5, and
        // |3 - 5| gives 2.
        data.xbound = std::fabs(c.x - right);
        data.ybound = std::fabs(c.y - top);
        data.topleft = {c.x - e.x, top};
        data.topright = {right, top};
        data.bottomleft = {c.x - e.x, c.y - e.y};
        data.bottomright = {right, c.y - e.y};
        data.topleftang = GetAngle(c, data.topleft);
        data.toprightang = GetAngle(c, data.topright);
        data.bottomleftang = GetAngle(c, data.bottomleft);
        data.bottomrightang = GetAngle(c, data.bottomright);
    }
}

engine::Vec3 Collisions::GetIntersept(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3,
                                      engine::Vec3 p4) const {
    // The points are copies, so the tilt never reaches the caller. A segment standing at x = 4
    // gets p3.x = 4.01, which also gives the box tested by IsInBounds a little width.
    if (p4.x - p3.x == 0.0f) {
        p3.x += kSegmentNudge;
    }
    if (p2.x - p1.x == 0.0f) {
        p1.x += kLineNudge;
    }
    const float a = (p4.y - p3.y) / (p4.x - p3.x);
    const float m = (p2.y - p1.y) / (p2.x - p1.x);
    const float b2 = p3.y - a * p3.x;
    const float b1 = p1.y - m * p1.x;
    // Solves a * x + b2 = m * x + b1. With a = 0, b2 = 2, m = 1 and b1 = 0, x is 2 and y is 2.
    const float x = (b2 - b1) / (m - a);
    const float y = m * x + b1;
    // Parallel lines give no finite point; NaN and infinity fail the limits below too.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return engine::Vec3(0.0f);
    }
    if (x < leftbound || x > rightbound || y < bottbound || y > topbound) {
        return engine::Vec3(0.0f);
    }
    const engine::Vec3 point(x, y, 0.0f);
    // Only p3-p4 limits the hit. The line through p1 and p2 has no ends, so the point may also lie
    // behind p1 or beyond p2.
    if (!IsInBounds(p3, p4, point)) {
        return engine::Vec3(0.0f);
    }
    return point;
}

bool Collisions::IsInBounds(const engine::Vec3& p0, const engine::Vec3& p1,
                            const engine::Vec3& ipt) {
    const bool inX = ipt.x >= std::fmin(p0.x, p1.x) && ipt.x <= std::fmax(p0.x, p1.x);
    const bool inY = ipt.y >= std::fmin(p0.y, p1.y) && ipt.y <= std::fmax(p0.y, p1.y);
    return inX && inY;
}

}  // namespace quiver::game
