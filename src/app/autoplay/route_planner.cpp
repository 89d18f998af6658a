/*
 * Turns the scene's colliders into a grid of open and blocked cells and finds short routes over it
 * with an A* search. Measure builds the grid and must run before Plan or Clear, which only read
 * it; walls that change later are not seen until it runs again. Plan moves both ends to open
 * cells, searches, and returns cell centers from start to goal, while Clear tests a straight line
 * against the same cells.
 */
#include "app/autoplay/route_planner.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <utility>

#include "engine/core/node.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "game/enemies/rotate_object.h"

namespace quiver::app {
namespace {

using engine::Bounds2D;
using engine::Vec2;

constexpr float kBorder = 20.0f;     // room around the outermost walls
constexpr float kMaxSpan = 4000.0f;  // a field larger than this is clipped, not allocated
constexpr int kSnapCells = 6;        // how far a start or goal inside a wall is moved out
constexpr float kDiagonal = 1.41421356f;

/// The node that spins or swings `node` with it, if any.
const engine::Node* MovingAncestor(const engine::Node* node) {
    // The search begins at the node itself, so a collider on the moving node counts too.
    for (; node != nullptr; node = node->parent()) {
        if (node->GetComponent<game::RotateObject>() != nullptr) {
            return node;
        }
    }
    return nullptr;
}

// The radius of the circle the box sweeps around the pivot: a box from (0, 0) to (3, 4) turning
// about (0, 0) gives 5.
float FarthestCorner(const Bounds2D& box, Vec2 pivot) {
    float farthest = 0.0f;
    for (const Vec2 corner :
         {box.min, box.max, Vec2(box.min.x, box.max.y), Vec2(box.max.x, box.min.y)}) {
        farthest = std::max(farthest, glm::length(corner - pivot));
    }
    return farthest;
}

}  // namespace

void RoutePlanner::Measure(const engine::Node* ignore) {
    std::vector<engine::Collider2D*> colliders;
    engine::Physics2D::AllColliders(colliders);
    std::vector<Bounds2D> walls;
    std::vector<Disc> sweeps;
    for (const engine::Collider2D* collider : colliders) {
        // The player passes the finish marker here; its own collider would otherwise block the
        // place the route leads to.
        if (&collider->node() == ignore) {
            continue;
        }
        const Bounds2D box = collider->WorldBounds();
        if (const engine::Node* pivot = MovingAncestor(&collider->node())) {
            // A moving prop may be anywhere on its sweep, so the whole sweep is kept clear of.
            const Vec2 center(pivot->Position());
            sweeps.push_back({center, FarthestCorner(box, center)});
        } else {
            walls.push_back(box);
        }
    }
    // Growing from the first wall keeps the world's origin out of a field that lies far from it.
    // Sweeps do not widen the field; what sticks out is cut off when they are blocked.
    Bounds2D field = walls.empty() ? Bounds2D::At(Vec2(0.0f)) : walls.front();
    for (const Bounds2D& box : walls) {
        field.Encapsulate(box.min);
        field.Encapsulate(box.max);
    }
    origin_ = field.min - Vec2(kBorder);
    // Clipping keeps the low corner: walls spanning 5,000 become 5,040 with the borders, then
    // 4,000, and whatever lies past that reads as blocked.
    const Vec2 span = glm::min(field.Size() + Vec2(2.0f * kBorder), Vec2(kMaxSpan));
    width_ = static_cast<int>(std::ceil(span.x / kCell));
    height_ = static_cast<int>(std::ceil(span.y / kCell));
    blocked_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    for (const Bounds2D& box : walls) {
        Block(box);
    }
    for (const Disc& sweep : sweeps) {
        Block(sweep);
    }
}

template <typename Covered>
void RoutePlanner::BlockWhere(Vec2 low, Vec2 high, Covered covered) {
    // Clamping keeps writes inside the grid; a shape wholly outside leaves the first index above
    // the last, so nothing is marked.
    const int x0 = std::max(0, CellX(low.x));
    const int x1 = std::min(width_ - 1, CellX(high.x));
    const int y0 = std::max(0, CellY(low.y));
    const int y1 = std::min(height_ - 1, CellY(high.y));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (covered(CellCenter(x, y))) {
                blocked_[Index(x, y)] = 1;
            }
        }
    }
}

void RoutePlanner::Block(const Bounds2D& box) {
    // Each cell the grown box touches is blocked, even if its center lies outside the box.
    BlockWhere(box.min - Vec2(kClearance), box.max + Vec2(kClearance), [](Vec2) { return true; });
}

void RoutePlanner::Block(const Disc& disc) {
    // The square around the disc only picks candidates; the distance test then leaves its corners
    // open.
    const float reach = disc.radius + kClearance;
    BlockWhere(disc.center - Vec2(reach), disc.center + Vec2(reach),
               [&](Vec2 cell) { return glm::length(cell - disc.center) <= reach; });
}

int RoutePlanner::CellX(float x) const {
    return static_cast<int>(std::floor((x - origin_.x) / kCell));
}

int RoutePlanner::CellY(float y) const {
    return static_cast<int>(std::floor((y - origin_.y) / kCell));
}

Vec2 RoutePlanner::CellCenter(int x, int y) const {
    return origin_ + (Vec2(static_cast<float>(x), static_cast<float>(y)) + Vec2(0.5f)) * kCell;
}

bool RoutePlanner::Blocked(int x, int y) const {
    // The range tests come first, so the array is never read out of bounds, and the world outside
    // the grid acts as a wall.
    return x < 0 || y < 0 || x >= width_ || y >= height_ || blocked_[Index(x, y)] != 0;
}

bool RoutePlanner::Free(Vec2 point) const {
    return !Blocked(CellX(point.x), CellY(point.y));
}

bool RoutePlanner::Clear(Vec2 from, Vec2 to) const {
    const float length = glm::length(to - from);
    // Samples lie at most half a cell apart: a line three cells long gets six steps and seven
    // tests. At least one step avoids dividing by zero when both ends are the same.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (kCell * 0.5f))));
    for (int i = 0; i <= steps; ++i) {
        if (!Free(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)))) {
            return false;
        }
    }
    return true;
}

int RoutePlanner::NearestFree(Vec2 point) const {
    const int cx = CellX(point.x);
    const int cy = CellY(point.y);
    int best = -1;
    float bestDistance = 1e9f;
    // Looks through a square of 13 by 13 cells around the point and returns -1 when none is open.
    // A point already in an open cell gets that cell.
    for (int y = cy - kSnapCells; y <= cy + kSnapCells; ++y) {
        for (int x = cx - kSnapCells; x <= cx + kSnapCells; ++x) {
            const float distance = glm::length(CellCenter(x, y) - point);
            if (!Blocked(x, y) && distance < bestDistance) {
                best = Index(x, y);
                bestDistance = distance;
            }
        }
    }
    return best;
}

std::vector<Vec2> RoutePlanner::Plan(Vec2 from, Vec2 to) const {
    const int start = NearestFree(from);
    const int goal = NearestFree(to);
    if (start < 0 || goal < 0) {
        return {};
    }
    const int goalX = goal % width_;
    const int goalY = goal / width_;
    // The cost in cells if nothing were in the way: 5 across and 2 up is 5 + 0.414 * 2 = 5.83, two
    // diagonal steps and three straight ones. It never exceeds the real cost, so the goal's cost
    // is final when it is taken from the queue.
    auto estimate = [&](int x, int y) {
        const float dx = static_cast<float>(std::abs(x - goalX));
        const float dy = static_cast<float>(std::abs(y - goalY));
        return std::max(dx, dy) + (kDiagonal - 1.0f) * std::min(dx, dy);
    };
    std::vector<float> cost(blocked_.size(), 1e30f);
    std::vector<int> came(blocked_.size(), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[start] = 0.0f;
    open.push({estimate(start % width_, start / width_), start});
    while (!open.empty()) {
        const auto [priority, current] = open.top();
        open.pop();
        if (current == goal) {
            break;
        }
        const int x = current % width_;
        const int y = current / width_;
        // A cell is pushed again when a cheaper way to it turns up, and the older entry stays
        // queued. Taking the estimate off gives the cost at the time of the push; the small margin
        // absorbs rounding.
        if (priority - estimate(x, y) > cost[current] + 1e-3f) {
            continue;  // a stale entry
        }
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                // No corner cutting: a diagonal step needs both sides open.
                if ((dx == 0 && dy == 0) || Blocked(x + dx, y + dy) ||
                    (dx != 0 && dy != 0 && (Blocked(x + dx, y) || Blocked(x, y + dy)))) {
                    continue;
                }
                const int next = Index(x + dx, y + dy);
                const float step = (dx != 0 && dy != 0) ? kDiagonal : 1.0f;
                if (cost[current] + step < cost[next]) {
                    cost[next] = cost[current] + step;
                    came[next] = current;
                    open.push({cost[next] + estimate(x + dx, y + dy), next});
                }
            }
        }
    }
    // The start has no predecessor either, so a goal in the same cell is let through and gives a
    // route of one point.
    if (came[goal] < 0 && goal != start) {
        return {};
    }
    std::vector<Vec2> route;
    // Follows the predecessors back from the goal; the start's is -1, which ends the loop, and the
    // reversal puts the start first.
    for (int cell = goal; cell >= 0; cell = came[cell]) {
        route.push_back(CellCenter(cell % width_, cell / width_));
    }
    std::reverse(route.begin(), route.end());
    return route;
}

}  // namespace quiver::app
