#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"
#include "engine/physics/collider_2d.h"
#include "game/level/collision_data.h"

namespace quiver::game {

/// Measures the level's 2D colliders once, shortly after the scene starts, for the enemies'
/// wall push; also intersects a line with a segment inside the play field.
class Collisions : public engine::Component {
  public:
    /// Colliders placed by the scene's first frames are measured this much game time later.
    static constexpr float kMeasureDelay = 0.5f;
    /// Room made at the start for colliders placed after it.
    static constexpr std::size_t kRoomToSpare = 16;

    static void Describe(engine::TypeBuilder<Collisions>& t);

    void Start() override;

    /// Where the line through p1 and p2 meets the segment p3-p4 inside the play field; the zero
    /// vector when it does not.
    engine::Vec3 GetIntersept(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3,
                              engine::Vec3 p4) const;
    /// ipt within the box spanned by p0 and p1 (ends included, either order); z ignored.
    static bool IsInBounds(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& ipt);
    void GetBounds() {}

    float leftbound = 0.0f;
    float rightbound = 0.0f;
    float topbound = 0.0f;
    float bottbound = 0.0f;
    std::vector<engine::Handle<engine::Collider2D>> levelcolliders;
    std::vector<CollisionData> collisiondata;

  private:
    void InitColliders();
    void GetData();

    /// The colliders found by the measurement; room for them is made at the start, from the
    /// colliders there are then, so the measurement itself allocates nothing.
    std::vector<engine::Collider2D*> found_;
};

}  // namespace quiver::game
