/*
 * Checks which colliders are listed as live, in what order, and where their shapes lie in the
 * world. Each test places nodes through the scene helpers, changes fields or transforms, then asks
 * Physics2D or the collider itself with no tick in between, so the answers must come from the
 * current state. Lists are compared pointer by pointer, geometry within a tolerance.
 */
#include <numbers>

#include "engine/physics/physics_2d.h"
#include "physics_scene.h"
#include "support/expect_near.h"

namespace quiver::engine {
namespace {

using testing::ExpectNear;

using AllCollidersTest = PhysicsScene;

TEST_F(AllCollidersTest, ListsLiveCollidersInSceneOrder) {
    Node* a = Place("a", {0, 0});
    Node* b = Place("b", {0, 0});
    Node* c = Place("c", {0, 0}, 0.0f, b);
    Node* d = Place("d", {0, 0});
    Node* hidden = Place("hidden", {0, 0});
    // Attached out of order: the list follows the tree, not the order of attachment.
    auto* onD = d->AddComponent<CircleCollider2D>();
    auto* onC = c->AddComponent<BoxCollider2D>();
    auto* onA = a->AddComponent<PolygonCollider2D>();
    auto* onB = b->AddComponent<BoxCollider2D>();
    auto* secondOnA = a->AddComponent<BoxCollider2D>();
    hidden->AddComponent<BoxCollider2D>();
    hidden->SetActive(false);
    // Switching off one component leaves its node's others alone: the circle on the same node is
    // still expected in the list.
    d->AddComponent<BoxCollider2D>()->SetEnabled(false);

    std::vector<Collider2D*> colliders;
    Physics2D::AllColliders(colliders);
    EXPECT_EQ(colliders, (std::vector<Collider2D*>{onA, secondOnA, onB, onC, onD}));

    // Node c is a child of b, so its collider must drop out together with b's own.
    b->SetActive(false);
    Physics2D::AllColliders(colliders);
    EXPECT_EQ(colliders, (std::vector<Collider2D*>{onA, secondOnA, onD}));
}

TEST_F(AllCollidersTest, EmptyWithoutColliders) {
    // Starts with a null entry, so the test passes only if the call clears the vector instead of
    // appending to it.
    std::vector<Collider2D*> colliders{nullptr};
    Physics2D::AllColliders(colliders);
    EXPECT_TRUE(colliders.empty());
}

TEST_F(AllCollidersTest, WorldBoundsOfEachShape) {
    struct Case {
        const char* name;
        Collider2D* collider;
        Vec2 min;
        Vec2 max;
    };
    BoxCollider2D* square = Box("square", {10, 20}, {4, 4});
    BoxCollider2D* diamond = Box("diamond", {0, 0}, {2, 2}, 45);
    // A box without width still has bounds, with equal left and right sides at x = 5.
    BoxCollider2D* flat = Box("flat", {5, 5}, {0, 6});
    BoxCollider2D* shifted = Box("shifted", {0, 0}, {2, 2}, 90);
    shifted->offset = {3, 0};  // scaled and turned with the node: the centre lands at (0, 6)
    // Doubling x makes the box 4 by 2 and its offset 6; the quarter turn then leaves it 2 wide and
    // 4 high around (0, 6), hence (-1, 4) to (1, 8).
    shifted->node().SetLocalScale({2, 1, 1});
    CircleCollider2D* ball = Circle("ball", {-5, 0}, 1);
    // A circle stays round under uneven scale and takes the larger factor, so its radius is 3.
    ball->node().SetLocalScale({2, 3, 1});
    PolygonCollider2D* triangle = Polygon("triangle", {1, 1}, {{0, 0}, {4, 0}, {0, 2}});
    const float r2 = std::numbers::sqrt2_v<float>;
    const Case cases[] = {
        {"square", square, {8, 18}, {12, 22}}, {"diamond", diamond, {-r2, -r2}, {r2, r2}},
        {"flat", flat, {5, 2}, {5, 8}},        {"shifted", shifted, {-1, 4}, {1, 8}},
        {"ball", ball, {-8, -3}, {-2, 3}},     {"triangle", triangle, {1, 1}, {5, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bounds2D bounds = c.collider->WorldBounds();
        ExpectNear(bounds.min, c.min);
        ExpectNear(bounds.max, c.max);
    }
    ExpectNear(square->WorldBounds().Center(), {10, 20});
    ExpectNear(square->WorldBounds().Extents(), {2, 2});
}

TEST_F(AllCollidersTest, PolygonWorldOutlineFollowsPositionRotationAndScale) {
    PolygonCollider2D* polygon = Polygon("outline", {10, 0}, {{1, 0}, {2, 0}, {2, 1}});
    polygon->node().SetEuler({0, 0, 90});
    polygon->node().SetLocalScale({2, 3, 1});

    std::vector<Vec2> world;
    polygon->WorldPoints(world);

    // Scaled to (2, 0), (4, 0), (4, 3), then turned a quarter counter-clockwise and moved.
    const std::vector<Vec2> expected = {{10, 2}, {10, 4}, {7, 4}};
    ASSERT_EQ(world.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ExpectNear(world[i], expected[i]);
        // The single-point call must agree with the whole outline, index for index.
        ExpectNear(polygon->WorldPoint(i), expected[i]);
    }
    ExpectNear(polygon->WorldBounds().min, {7, 2});
    ExpectNear(polygon->WorldBounds().max, {10, 4});
}

}  // namespace
}  // namespace quiver::engine
