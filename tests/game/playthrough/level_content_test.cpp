/*
 * Loads level scenes without playing them and checks their layout by geometry. LevelFaults gathers
 * the still colliders as walls, then looks for enemies that may start inside a collider, gaps too
 * narrow for the archer, a finish collider that misses its posts, rows whose way on stays out of
 * view, and a missing route. It returns text instead of failing, so the tests can demand no faults
 * from shipped levels and particular ones from a bad layout. The other tests check the number of
 * variants and the error for a missing include.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/autoplay/route_planner.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "game/enemies/en_slot_master.h"
#include "game/enemies/rotate_object.h"
#include "game/level/game_manager.h"
#include "game/level/player.h"
#include "game/playthrough/fresh_program.h"

namespace quiver::game {
namespace {

using engine::Bounds2D;
using engine::Vec2;

constexpr float kNarrowestGap = 12.0f;  // the archer keeps 2 from each wall and is 4 across
constexpr float kEnemyRadius = 2.0f;

// Walks depth first and adds to `out` without clearing it. An inactive node ends the descent, so
// nothing below it is found.
void CollectActive(const engine::Node& node, const std::string& name,
                   std::vector<const engine::Node*>& out) {
    if (!node.ActiveInScene()) {
        return;
    }
    if (node.name() == name) {
        out.push_back(&node);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        CollectActive(*node.Child(i), name, out);
    }
}

// Climbs through the parents, so a collider anywhere below a RotateObject counts as moving. Its
// bounds hold for one moment only, which is why LevelFaults keeps it out of the walls.
bool Moves(const engine::Node* node) {
    for (; node != nullptr; node = node->parent()) {
        if (node->GetComponent<RotateObject>() != nullptr) {
            return true;
        }
    }
    return false;
}

// The margin widens the box on each side, and a point exactly on the widened edge is outside.
bool Inside(const Bounds2D& box, Vec2 p, float margin) {
    return p.x > box.min.x - margin && p.x < box.max.x + margin && p.y > box.min.y - margin &&
           p.y < box.max.y + margin;
}

/// Every cell a slot's formation may take, over all the row and column counts it can draw.
std::vector<Vec2> PossibleMembers(const EnSlot& slot) {
    const Vec2 center(slot.entemplate->Position());
    if (slot.rows < 1 || slot.columns < 1) {
        return {center};
    }
    std::vector<Vec2> cells;
    // The upper limit is one below the slot's count but at least 2: 5 rows give 2, 3 and 4, while
    // 3 rows or fewer give just 2. Cells can repeat between sizes, which does no harm to a search
    // for one inside a wall.
    for (int rows = 2; rows <= std::max(2, slot.rows - 1); ++rows) {
        for (int columns = 2; columns <= std::max(2, slot.columns - 1); ++columns) {
            for (int j = 0; j < rows; ++j) {
                for (int k = 0; k < columns; ++k) {
                    // Centers the grid on the template: three columns lie at -hdist, 0 and +hdist,
                    // two at half of hdist to either side.
                    cells.push_back(center + Vec2(slot.hdist * (k - (columns - 1) * 0.5f),
                                                  slot.hdist * (j - (rows - 1) * 0.5f)));
                }
            }
        }
    }
    return cells;
}

using Walls = std::vector<std::pair<const engine::Node*, Bounds2D>>;

struct Span {
    float from;
    float to;
};

/// The open stretches, left to right, of the row of the field a wall stands in: where no wall
/// of `walls` overlaps that row between the outermost ones.
std::vector<Span> OpeningsBeside(const Bounds2D& wall, const Walls& walls) {
    std::vector<Span> taken;
    for (const auto& [node, box] : walls) {
        // Strict comparisons leave out a wall that only touches the edge of the row.
        if (box.max.y > wall.min.y && box.min.y < wall.max.y) {
            taken.push_back({box.min.x, box.max.x});
        }
    }
    std::sort(taken.begin(), taken.end(), [](Span a, Span b) { return a.from < b.from; });
    std::vector<Span> open;
    // `wall` must itself be one of `walls`: its own box then overlaps the row, so there is a first
    // entry to read.
    float reached = taken.front().to;
    // Sweeps from left to right, with `reached` as the furthest right edge so far. Spans -50 to
    // -10, -20 to 5 and 20 to 50 move it to -10 and then 5, and the third leaves the opening 5 to
    // 20.
    for (const Span span : taken) {
        if (span.from > reached) {
            open.push_back({reached, span.from});
        }
        reached = std::max(reached, span.to);
    }
    return open;
}

/// How much of `opening`, on the ground along the wall's row, the follow camera shows on a
/// 9:16 screen while the archer stands at `archer`.
float OnScreen(const Player& archer, Vec2 at, Span opening, float row) {
    // The camera must be set; CheckWaysOnAreSeen returns early when it is not.
    const engine::Camera* camera = archer.cam.Get();
    // Works out the view for an archer standing at `at` by adding the follow offset, so neither
    // the archer nor the camera has to move.
    const engine::Mat4 view = engine::Camera::ViewMatrixAt(engine::Vec3(at, 0.0f) + archer.diff,
                                                           camera->node().Rotation());
    const engine::Mat4 clip = camera->ProjectionMatrix(9.0f / 16.0f) * view;
    constexpr float kStep = 0.5f;
    float shown = 0.0f;
    // Samples the middle of each half-unit step, so an opening from 5 to 20 takes 30 samples and
    // scores at most 15.
    for (float x = opening.from + kStep * 0.5f; x < opening.to; x += kStep) {
        const engine::Vec4 p = clip * engine::Vec4(x, row, 0.0f, 1.0f);
        // Compares in clip space before any division. A positive w is required first, because a
        // point behind the camera could otherwise pass for visible.
        if (p.w > 0.0f && std::abs(p.x) < p.w && std::abs(p.y) < p.w) {
            shown += kStep;
        }
    }
    return shown;
}

/// A player who walks straight up to a row of walls from where it came through the row before
/// (or from START) sees an opening of that row on the way, so it knows which way leads on.
void CheckWaysOnAreSeen(engine::Scene& scene, Vec2 start, const Walls& walls,
                        std::vector<std::string>& faults) {
    const Player* archer = scene.FindComponent<Player>();
    if (archer == nullptr || !archer->cam) {
        faults.push_back("no archer with a follow camera");
        return;
    }
    constexpr float kSeenEnough = 6.0f;
    Walls crossing;
    for (const auto& wall : walls) {
        const Vec2 size = wall.second.max - wall.second.min;
        // Keeps walls that lie across the field above the start and have an opening in their row.
        // A row closed from end to end is not reported here; it is left to the route check in
        // LevelFaults.
        if (size.x > size.y && wall.second.min.y > start.y &&
            !OpeningsBeside(wall.second, walls).empty()) {
            crossing.push_back(wall);
        }
    }
    std::sort(crossing.begin(), crossing.end(),
              [](const auto& a, const auto& b) { return a.second.min.y < b.second.min.y; });
    std::vector<float> arrivals = {start.x};
    float walkFrom = start.y;
    for (std::size_t first = 0; first < crossing.size();) {
        // One row: the walls that overlap the first one's depth.
        const Bounds2D& lead = crossing[first].second;
        std::size_t end = first;
        // Sorting by lower edge keeps the walls of a row next to each other. With a lead from y 40
        // to 44, a wall starting at 43 joins the row and one starting at 44 opens the next.
        while (end < crossing.size() && crossing[end].second.min.y < lead.max.y) {
            ++end;
        }
        const std::vector<Span> openings = OpeningsBeside(lead, walls);
        for (const float x : arrivals) {
            for (std::size_t i = first; i < end; ++i) {
                const auto& [node, box] = crossing[i];
                // Only a wall straight ahead of this x blocks the view of the way on; an archer
                // who arrives in line with an opening has nothing to look for.
                if (x < box.min.x || x > box.max.x) {
                    continue;
                }
                const float row = (box.min.y + box.max.y) * 0.5f;
                float best = 0.0f;
                // Tries standing places every 2 units, up to 2 short of the wall, and keeps the
                // best view of a single opening. If there is no room for even one place, `best`
                // stays 0 and the wall is reported.
                for (float y = walkFrom; y <= box.min.y - 2.0f; y += 2.0f) {
                    for (const Span opening : openings) {
                        best = std::max(best, OnScreen(*archer, Vec2(x, y), opening, row));
                    }
                }
                if (best < kSeenEnough) {
                    faults.push_back("walking up to " + node->Path() + " at x " +
                                     std::to_string(x) + " shows " + std::to_string(best) +
                                     " units of a way on");
                }
            }
        }
        // The next row is approached from the middle of each opening in this one, starting 2 units
        // above the lead wall. Rows without openings were filtered out earlier, so there is at
        // least one arrival.
        arrivals.clear();
        for (const Span opening : openings) {
            arrivals.push_back((opening.from + opening.to) * 0.5f);
        }
        walkFrom = lead.max.y + 2.0f;
        first = end;
    }
}

/// What is wrong with the level laid out in the active scene, one line a fault.
std::vector<std::string> LevelFaults(engine::Scene& scene) {
    std::vector<std::string> faults;
    std::vector<const engine::Node*> starts;
    std::vector<const engine::Node*> finishes;
    CollectActive(scene.root(), "START", starts);
    CollectActive(scene.root(), "FINISH", finishes);
    // The later checks use the first entry of both lists, so any other count ends the work here.
    if (starts.size() != 1 || finishes.size() != 1) {
        faults.push_back(std::to_string(starts.size()) + " START and " +
                         std::to_string(finishes.size()) + " FINISH nodes");
        return faults;
    }
    const engine::Node& finish = *finishes.front();
    std::vector<engine::Collider2D*> colliders;
    engine::Physics2D::AllColliders(colliders);
    Walls walls;
    for (const engine::Collider2D* collider : colliders) {
        // The finish is meant to be walked into, so it is no wall.
        if (&collider->node() != &finish && !Moves(&collider->node())) {
            walls.emplace_back(&collider->node(), collider->WorldBounds());
        }
    }
    if (const auto* master = scene.FindComponent<EnSlotMaster>()) {
        for (const EnSlot& slot : master->enems) {
            // One line for each wall a slot's formation may overlap.
            for (const engine::Collider2D* collider : colliders) {
                const std::vector<Vec2> members = PossibleMembers(slot);
                const bool buried = std::any_of(members.begin(), members.end(), [&](Vec2 member) {
                    return Inside(collider->WorldBounds(), member, kEnemyRadius);
                });
                if (&collider->node() != &finish && buried) {
                    faults.push_back("a member of " + slot.entemplate->Path() +
                                     " may start inside " + collider->node().Path());
                }
            }
        }
    }
    // A gap narrower than the archer looks like a way through but stops it.
    for (std::size_t a = 0; a < walls.size(); ++a) {
        for (std::size_t b = a + 1; b < walls.size(); ++b) {
            const Bounds2D& p = walls[a].second;
            const Bounds2D& q = walls[b].second;
            // Along each axis this is the free distance between the boxes, negative where they
            // overlap. Boxes at x 0 to 10 and 15 to 25 that share some height give gapX 5 and a
            // negative gapY, so the gap is 5 and is reported. Boxes that only meet diagonally get
            // 0, and overlapping ones a negative number, so both pass.
            const float gapX = std::max(q.min.x - p.max.x, p.min.x - q.max.x);
            const float gapY = std::max(q.min.y - p.max.y, p.min.y - q.max.y);
            const float gap = gapY < 0.0f ? gapX : (gapX < 0.0f ? gapY : 0.0f);
            if (gap > 0.01f && gap < kNarrowestGap) {
                faults.push_back("a gap of " + std::to_string(gap) + " between " +
                                 walls[a].first->Path() + " and " + walls[b].first->Path());
            }
        }
    }
    // The finish counts where a straight ray meets its collider, so it spans the posts drawn.
    if (const auto* gate = finish.GetComponent<engine::Collider2D>()) {
        for (const char* post : {"PostL", "PostR"}) {
            const engine::Node* drawn = finish.FindChild(post);
            // A post that is not there is skipped, and one that is may stand up to half a unit
            // outside the collider.
            if (drawn != nullptr && !Inside(gate->WorldBounds(), Vec2(drawn->Position()), 0.5f)) {
                faults.push_back(std::string("the finish collider stops short of ") + post);
            }
        }
    } else {
        faults.push_back("FINISH has no collider");
    }
    CheckWaysOnAreSeen(scene, Vec2(starts.front()->Position()), walls, faults);
    app::RoutePlanner planner;
    planner.Measure(&finish);
    const Vec2 gate(finish.Position());
    // The route has to end 5 units below the finish's position; an empty plan is taken as no
    // route.
    if (planner.Plan(Vec2(starts.front()->Position()), gate - Vec2(0.0f, 5.0f)).empty()) {
        faults.push_back("no way from START to the front of FINISH");
    }
    return faults;
}

class LevelContentTest : public ::testing::Test {
  protected:
    // GoogleTest makes a new fixture for each test, so every one begins from a fresh program state
    // with the same seed.
    FreshProgram program_{1};
};

TEST_F(LevelContentTest, EveryTableLevelIsLaidOutFairly) {
    for (int level = 1; level <= 39; ++level) {
        // Set before the load so that the scene comes up as this level. Each pass has its own
        // engine, and faults are added without stopping, so one run lists those of all 39 levels.
        GameManager::SetLevelno(level);
        engine::Engine engine(program_.library.Source());
        engine.LoadNow("GamePlay");
        for (const std::string& fault : LevelFaults(*engine.scene())) {
            ADD_FAILURE() << "level " << level << ": " << fault;
        }
    }
}

TEST_F(LevelContentTest, RandomLevelsPickOnlyLaidOutVariants) {
    // From level 40 every switch draws among its node's children, so each base must hold
    // exactly the variants the table plays and nothing else.
    GameManager::SetLevelno(1);
    engine::Engine engine(program_.library.Source());
    engine.LoadNow("GamePlay");
    const engine::Node* levels = engine.scene()->FindAny("Levels");
    ASSERT_NE(levels, nullptr);
    const std::vector<std::size_t> variants = {5, 5, 5, 4, 4, 3, 3, 5, 5};
    // Must hold before the loop, which uses the positions in `variants` as child indexes.
    ASSERT_EQ(levels->ChildCount(), variants.size());
    for (std::size_t base = 0; base < variants.size(); ++base) {
        EXPECT_EQ(levels->Child(base)->ChildCount(), variants[base]) << "base " << base;
    }
}

TEST_F(LevelContentTest, FaultsOfABadLayoutAreNamed) {
    engine::Engine engine(program_.library.Source());
    engine.LoadNow(std::string(QUIVER_FIXTURES_DIR) + "/level/enemy_in_wall.json");
    const std::vector<std::string> faults = LevelFaults(*engine.scene());
    // Looks for part of a line, so the expectations can leave out the tail of a number:
    // std::to_string writes six decimals, and "at x 0.0" matches 0.000000.
    auto named = [&](const std::string& text) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& fault) {
            return fault.find(text) != std::string::npos;
        });
    };
    EXPECT_TRUE(named("/Enemies/Buried may start inside /Block"))
        << ::testing::PrintToString(faults);
    EXPECT_TRUE(named("a gap of 3")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(named("no way from START")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(named("walking up to /RowLeft at x 0.0")) << ::testing::PrintToString(faults);
}

TEST_F(LevelContentTest, ABrokenIncludeNamesTheMissingFile) {
    engine::Engine engine(program_.library.Source());
    try {
        engine.LoadNow(std::string(QUIVER_FIXTURES_DIR) + "/level/broken_include.json");
        // Reached only when nothing was thrown; without it a load that succeeds would let the test
        // pass.
        FAIL() << "a level with a missing include loaded";
    } catch (const std::exception& error) {
        // The message has to name the file that could not be included, so that a broken level can
        // be traced to it.
        EXPECT_NE(std::string(error.what()).find("base9_v0.json"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace quiver::game
