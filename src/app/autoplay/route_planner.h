#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/bounds_2d.h"

namespace quiver::engine {
class Node;
}

namespace quiver::app {

/// A walking route across the play field: a grid of cells marked blocked where the archer
/// cannot stand (walls grown by the archer's margin and body, the whole sweep of moving props),
/// searched with A* from a start to a goal.
class RoutePlanner {
  public:
    /// Reads the active scene's colliders; `ignore` (the finish marker's node) is no obstacle.
    void Measure(const engine::Node* ignore);
    /// The route from `from` to `to` as points about a cell apart; empty when none exists.
    std::vector<engine::Vec2> Plan(engine::Vec2 from, engine::Vec2 to) const;
    /// True when the archer can walk straight from `from` to `to` without entering a blocked
    /// cell.
    bool Clear(engine::Vec2 from, engine::Vec2 to) const;
    /// True when the archer may stand at `point`.
    bool Free(engine::Vec2 point) const;

    /// How near a wall's edge the archer's centre may plan to come.
    static constexpr float kClearance = 3.5f;
    static constexpr float kCell = 1.0f;

  private:
    struct Disc {
        engine::Vec2 center{0.0f};
        float radius = 0.0f;
    };

    void Block(const engine::Bounds2D& box);
    void Block(const Disc& disc);
    /// Blocks the cells between `low` and `high` whose centres `covered` accepts.
    template <typename Covered>
    void BlockWhere(engine::Vec2 low, engine::Vec2 high, Covered covered);
    int Index(int x, int y) const { return y * width_ + x; }
    int CellX(float x) const;
    int CellY(float y) const;
    engine::Vec2 CellCenter(int x, int y) const;
    bool Blocked(int x, int y) const;
    /// The nearest free cell to `point` within a few cells, or -1.
    int NearestFree(engine::Vec2 point) const;

    engine::Vec2 origin_{0.0f};
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> blocked_;
};

}  // namespace quiver::app
