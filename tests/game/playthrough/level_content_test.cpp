#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/autoplay/route_planner.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "game/enemies/en_slot_master.h"
#include "game/enemies/rotate_object.h"
#include "game/level/game_manager.h"
#include "game/playthrough/fresh_program.h"

namespace quiver::game {
namespace {

using engine::Bounds2D;
using engine::Vec2;

constexpr float kNarrowestGap = 12.0f;  // the archer keeps 2 from each wall and is 4 across
constexpr float kEnemyRadius = 2.0f;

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

bool Moves(const engine::Node* node) {
    for (; node != nullptr; node = node->parent()) {
        if (node->GetComponent<RotateObject>() != nullptr) {
            return true;
        }
    }
    return false;
}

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
    for (int rows = 2; rows <= std::max(2, slot.rows - 1); ++rows) {
        for (int columns = 2; columns <= std::max(2, slot.columns - 1); ++columns) {
            for (int j = 0; j < rows; ++j) {
                for (int k = 0; k < columns; ++k) {
                    cells.push_back(center + Vec2(slot.hdist * (k - (columns - 1) * 0.5f),
                                                  slot.hdist * (j - (rows - 1) * 0.5f)));
                }
            }
        }
    }
    return cells;
}

/// What is wrong with the level laid out in the active scene, one line a fault.
std::vector<std::string> LevelFaults(engine::Scene& scene) {
    std::vector<std::string> faults;
    std::vector<const engine::Node*> starts;
    std::vector<const engine::Node*> finishes;
    CollectActive(scene.root(), "START", starts);
    CollectActive(scene.root(), "FINISH", finishes);
    if (starts.size() != 1 || finishes.size() != 1) {
        faults.push_back(std::to_string(starts.size()) + " START and " +
                         std::to_string(finishes.size()) + " FINISH nodes");
        return faults;
    }
    const engine::Node& finish = *finishes.front();
    std::vector<engine::Collider2D*> colliders;
    engine::Physics2D::AllColliders(colliders);
    std::vector<std::pair<const engine::Node*, Bounds2D>> walls;
    for (const engine::Collider2D* collider : colliders) {
        if (&collider->node() != &finish && !Moves(&collider->node())) {
            walls.emplace_back(&collider->node(), collider->WorldBounds());
        }
    }
    if (const auto* master = scene.FindComponent<EnSlotMaster>()) {
        for (const EnSlot& slot : master->enems) {
            for (const Vec2 member : PossibleMembers(slot)) {
                for (const engine::Collider2D* collider : colliders) {
                    if (&collider->node() != &finish &&
                        Inside(collider->WorldBounds(), member, kEnemyRadius)) {
                        faults.push_back("a member of " + slot.entemplate->Path() +
                                         " may start inside " + collider->node().Path());
                        break;
                    }
                }
            }
        }
    }
    // A gap narrower than the archer looks like a way through but stops it.
    for (std::size_t a = 0; a < walls.size(); ++a) {
        for (std::size_t b = a + 1; b < walls.size(); ++b) {
            const Bounds2D& p = walls[a].second;
            const Bounds2D& q = walls[b].second;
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
            if (drawn != nullptr && !Inside(gate->WorldBounds(), Vec2(drawn->Position()), 0.5f)) {
                faults.push_back(std::string("the finish collider stops short of ") + post);
            }
        }
    } else {
        faults.push_back("FINISH has no collider");
    }
    app::RoutePlanner planner;
    planner.Measure(&finish);
    const Vec2 gate(finish.Position());
    if (planner.Plan(Vec2(starts.front()->Position()), gate - Vec2(0.0f, 5.0f)).empty()) {
        faults.push_back("no way from START to the front of FINISH");
    }
    return faults;
}

class LevelContentTest : public ::testing::Test {
  protected:
    FreshProgram program_{1};
};

TEST_F(LevelContentTest, EveryTableLevelIsLaidOutFairly) {
    for (int level = 1; level <= 39; ++level) {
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
    ASSERT_EQ(levels->ChildCount(), variants.size());
    for (std::size_t base = 0; base < variants.size(); ++base) {
        EXPECT_EQ(levels->Child(base)->ChildCount(), variants[base]) << "base " << base;
    }
}

TEST_F(LevelContentTest, FaultsOfABadLayoutAreNamed) {
    engine::Engine engine(program_.library.Source());
    engine.LoadNow(std::string(QUIVER_FIXTURES_DIR) + "/level/enemy_in_wall.json");
    const std::vector<std::string> faults = LevelFaults(*engine.scene());
    auto named = [&](const std::string& text) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& fault) {
            return fault.find(text) != std::string::npos;
        });
    };
    EXPECT_TRUE(named("/Enemies/Buried may start inside /Block"))
        << ::testing::PrintToString(faults);
    EXPECT_TRUE(named("a gap of 3")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(named("no way from START")) << ::testing::PrintToString(faults);
}

TEST_F(LevelContentTest, ABrokenIncludeNamesTheMissingFile) {
    engine::Engine engine(program_.library.Source());
    try {
        engine.LoadNow(std::string(QUIVER_FIXTURES_DIR) + "/level/broken_include.json");
        FAIL() << "a level with a missing include loaded";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("base9_v0.json"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace quiver::game
