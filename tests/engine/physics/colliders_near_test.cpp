#include <cmath>
#include <numbers>
#include <string>

#include "engine/physics/colliders_near.h"
#include "engine/physics/physics_2d.h"
#include "physics_scene.h"
#include "support/allocation_counter.h"

namespace quiver::engine {
namespace {

class CollidersNearTest : public PhysicsScene {
  protected:
    /// Overlapping boxes, a turned box, a circle and a hollow polygon around the origin.
    void PlaceShapes() {
        Box("wall", {0, 0}, {4, 20});
        Box("overlapping", {3, 8}, {6, 2});
        Box("turned", {12, -6}, {3, 3}, 30.0f);
        Circle("ball", {12, 8}, 2.5f);
        Polygon("cup", {-16, -4}, {{0, 0}, {8, 0}, {8, 8}, {6, 8}, {6, 2}, {2, 2}, {2, 8}, {0, 8}});
    }

    /// Asks `near` and the world the same rays from a grid of starts over `from` to `to`, in
    /// eight directions and four lengths; returns how many hit.
    int ExpectSameAnswers(CollidersNear& near, Vec2 from, Vec2 to, const std::string& what) {
        int hits = 0;
        for (float x = from.x; x <= to.x; x += 1.25f) {
            for (float y = from.y; y <= to.y; y += 1.75f) {
                for (int d = 0; d < 8; ++d) {
                    const float a = static_cast<float>(d) * std::numbers::pi_v<float> / 4.0f + 0.1f;
                    const Vec2 direction(std::cos(a), std::sin(a));
                    for (const float length : {0.0f, 1.5f, 6.0f, 40.0f}) {
                        const bool full = Physics2D::RaycastHitsAny({x, y}, direction, length);
                        EXPECT_EQ(near.RaycastHitsAny({x, y}, direction, length), full)
                            << what << ": from " << x << "," << y << " direction " << d
                            << " length " << length;
                        hits += full ? 1 : 0;
                    }
                }
            }
        }
        return hits;
    }
};

// Rays wholly inside the area test only the shapes found there; rays that leave it are cast
// in full. Either way the answer is the world's, for areas over shapes, beside them and away.
TEST_F(CollidersNearTest, AnswersAsTheWorldForRaysInsideAndOutsideItsArea) {
    PlaceShapes();
    struct Case {
        const char* what;
        Bounds2D area;
    };
    const Case cases[] = {
        {"over every shape", {{-20, -14}, {20, 14}}},
        {"over the turned box alone", {{9, -10}, {16, -2}}},
        {"a corner of the wall", {{1, 9}, {4, 12}}},
        {"away from every shape", {{30, 30}, {60, 60}}},
        {"a single point", Bounds2D::At({5, 5})},
    };
    for (const Case& c : cases) {
        CollidersNear near = Physics2D::CollidersIn(c.area);
        ExpectSameAnswers(near, c.area.min - Vec2(3.0f), c.area.max + Vec2(3.0f), c.what);
    }
    CollidersNear everywhere = Physics2D::CollidersIn({{-20, -14}, {20, 14}});
    EXPECT_GT(ExpectSameAnswers(everywhere, {-20, -14}, {20, 14}, "grid"), 1000);
}

TEST_F(CollidersNearTest, SeesCollidersThatMovedCameOrWentAfterTheLookUp) {
    BoxCollider2D* wall = Box("wall", {0, 0}, {2, 2});
    CollidersNear near = Physics2D::CollidersIn({{-10, -10}, {10, 10}});
    ASSERT_TRUE(near.RaycastHitsAny({-3, 0}, {1, 0}, 2.5f));

    wall->node().SetPosition({5, 0, 0});
    EXPECT_FALSE(near.RaycastHitsAny({-3, 0}, {1, 0}, 2.5f));
    EXPECT_TRUE(near.RaycastHitsAny({2, 0}, {1, 0}, 2.5f));

    wall->SetEnabled(false);
    EXPECT_FALSE(near.RaycastHitsAny({2, 0}, {1, 0}, 2.5f));

    Box("newcomer", {-5, 5}, {2, 2});
    EXPECT_TRUE(near.RaycastHitsAny({-8, 5}, {1, 0}, 2.5f));

    wall->SetEnabled(true);
    EXPECT_FALSE(near.RaycastHitsAny({0, 0}, {1, 0}, 2.5f));
    wall->size = {6, 6};  // a new shape shows from the next tick
    engine_.Tick();
    EXPECT_TRUE(near.RaycastHitsAny({0, 0}, {1, 0}, 2.5f));
}

// More colliders than it keeps, an area far out or not finite, a collider reaching far out, and
// no physics world at all.
TEST_F(CollidersNearTest, AnAreaItCannotKeepCastsEveryRayInFull) {
    CollidersNear noWorld = Physics2D::CollidersIn({{-10, -10}, {10, 10}});
    EXPECT_FALSE(noWorld.RaycastHitsAny({0, 0}, {1, 0}, 5));

    for (std::size_t i = 0; i <= CollidersNear::kMaxKept; ++i) {
        Box("crowd" + std::to_string(i), {2.0f * static_cast<float>(i), 0}, {1, 1});
    }
    const float far = CollidersNear::kReach * 2.0f;
    Box("far out", {far, far}, {2, 2});
    Box("reaching far out", {0, 30}, {far, 2});
    const float nan = std::nanf("");
    CollidersNear crowded = Physics2D::CollidersIn({{-2, -4}, {40, 4}});
    CollidersNear farOut = Physics2D::CollidersIn({{far - 5, far - 5}, {far + 5, far + 5}});
    CollidersNear notFinite = Physics2D::CollidersIn({{nan, -4}, {40, nan}});
    ExpectSameAnswers(crowded, {-2, -4}, {40, 4}, "crowded");
    EXPECT_TRUE(farOut.RaycastHitsAny({far - 3, far}, {1, 0}, 3));
    EXPECT_FALSE(farOut.RaycastHitsAny({far - 3, far}, {-1, 0}, 3));
    ExpectSameAnswers(notFinite, {-2, -4}, {40, 4}, "not finite");
    CollidersNear alongTheLongOne = Physics2D::CollidersIn({{-10, 25}, {10, 35}});
    ExpectSameAnswers(alongTheLongOne, {-10, 25}, {10, 35}, "along the long one");
}

TEST_F(CollidersNearTest, LookingUpAndCastingAllocateNothing) {
    PlaceShapes();
    Physics2D::RaycastHitsAny({0, 0}, {1, 0}, 1);  // the shapes' bodies are made at a first query
    testing::AllocationCounter counter;
    for (int i = 0; i < 50; ++i) {
        CollidersNear near = Physics2D::CollidersIn({{-20, -14}, {20, 14}});
        near.RaycastHitsAny({static_cast<float>(i % 20) - 10, 3}, {1, 0}, 1.5f);
    }
    EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
}  // namespace quiver::engine
