/*
 * Checks what rays report against boxes, circles and polygons, and that the answers keep up with
 * the scene. Most tests place shapes, cast through Physics2D and compare the hit with a position
 * worked out by hand. Others change a transform, an enabled flag or a shape field between casts.
 * Transforms and flags must count at the very next cast, while shape fields and destroyed nodes
 * are given a tick first. The remaining tests compare the yes-or-no query with the full cast and
 * count allocations.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/type_registry.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world_2d.h"
#include "physics_scene.h"
#include "support/allocation_counter.h"
#include "support/expect_near.h"

namespace quiver::engine {
namespace {

constexpr float kTolerance = 1e-4f;

using testing::ExpectNear;

using RaycastTest = PhysicsScene;

TEST_F(RaycastTest, ReturnsTheClosestOfTwoCollidersWithPointNormalDistanceAndNode) {
    // The farther box is created first, so taking the first collider found would give the wrong
    // answer.
    Box("far", {20, 0}, {2, 2});
    BoxCollider2D* near = Box("near", {10, 0}, {2, 2});

    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100);

    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.node, &near->node());
    ExpectNear(hit.point, {9, 0});
    ExpectNear(hit.normal, {-1, 0});
    EXPECT_NEAR(hit.distance, 9, kTolerance);
}

TEST_F(RaycastTest, HitsBoxEdgesFromEachSide) {
    // A 2 x 4 box centred at (5, 3) spans x 4..6 and y 1..5.
    Box("wall", {5, 3}, {2, 4});
    struct Case {
        Vec2 origin;
        Vec2 direction;
        Vec2 point;
        Vec2 normal;
    };
    const Case cases[] = {
        {{0, 4}, {1, 0}, {4, 4}, {-1, 0}},
        {{20, 2}, {-3, 0}, {6, 2}, {1, 0}},  // direction need not be unit length
        {{5.5f, 50}, {0, -1}, {5.5f, 5}, {0, 1}},
        {{4.5f, -10}, {0, 1}, {4.5f, 1}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.origin.x << "," << c.origin.y);
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, 100);
        ASSERT_TRUE(hit);
        ExpectNear(hit.point, c.point);
        ExpectNear(hit.normal, c.normal);
        // Distance is in world units, not multiples of the direction: from (20, 2) along (-3, 0)
        // the hit at (6, 2) is 14 away.
        EXPECT_NEAR(hit.distance, glm::length(c.point - c.origin), kTolerance);
    }
}

// The near face is at x = 9, so a length of 8.9 stops just short. The last ray runs at y = 5,
// above the box's top at y = 1.
TEST_F(RaycastTest, MissesWhenTheRayIsTooShortOrPointsAway) {
    Box("wall", {10, 0}, {2, 2});
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 8.9f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 100));
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {1, 0}, 100));
}

// The start lies in the box, where a valid ray would hit at distance 0. The check of direction and
// length must therefore come before the question of what the start is inside.
TEST_F(RaycastTest, ZeroDirectionOrLengthHitsNothingEvenInsideACollider) {
    Box("wall", {0, 0}, {2, 2});
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 100));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 0));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, -5));
    // A direction that is not a number must count as no direction too.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {NAN, 0}, 10));
}

TEST_F(RaycastTest, RayStartingInsideHitsAtItsStart) {
    BoxCollider2D* box = Box("box", {0, 0}, {4, 4});
    CircleCollider2D* circle = Circle("circle", {20, 0}, 3);
    // An L whose corner is not convex, so it is made of several pieces.
    PolygonCollider2D* ell =
        Polygon("ell", {40, 0}, {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}});
    struct Case {
        Collider2D* expected;
        Vec2 origin;
    };
    // (2, 0) lies on the box's right edge, so the edge counts as inside. The two starts in the L
    // are in its upright and its foot, on either side of the inner corner.
    const Case cases[] = {
        {box, {1, 1}}, {box, {2, 0}}, {circle, {21, 1}}, {ell, {41, 5}}, {ell, {45, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.origin.x << "," << c.origin.y);
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, {0, 1}, 100);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider, c.expected);
        ExpectNear(hit.point, c.origin);
        EXPECT_EQ(hit.distance, 0.0f);
        // There is no face to take a normal from at an inside start, so the hit reports the
        // reverse of the ray's direction.
        ExpectNear(hit.normal, {0, -1});
    }
    // From inside the L's notch the ray leaves through open space.
    EXPECT_FALSE(Physics2D::Raycast({45, 5}, {1, 0}, 100));
}

// Each case changes the scene left by the one before, so their order matters. The start never
// moves, so an answer about which collider surrounds it must not outlive a change to the
// colliders.
TEST_F(RaycastTest, RaysFromOnePointSeeTheColliderTheyStartInChangeBetweenThem) {
    BoxCollider2D* wall = Box("wall", {0, 0}, {4, 4});
    BoxCollider2D* crate = Box("crate", {20, 0}, {2, 2});
    const Vec2 from(0, 0);
    // Casts once from the shared start before anything changes, so the first change already has an
    // earlier answer to overturn.
    ASSERT_EQ(Physics2D::Raycast(from, {1, 0}, 100).collider, wall);

    struct Case {
        const char* change;
        std::function<void()> make;
        Collider2D* startsIn;
    };
    const Case cases[] = {
        {"the wall moved off",
         [&] {
             wall->node().SetPosition({-10, 0, 0});
         },
         nullptr},
        {"the crate came over",
         [&] {
             // The 2 by 2 crate now spans -1 to 1 on both axes, around the start.
             crate->node().SetPosition({0, 0, 0});
         },
         crate},
        {"the crate was switched off", [&] { crate->SetEnabled(false); }, nullptr},
        {"the wall grew back over",
         [&] {
             // The wall stands at x = -10 and becomes 4 * 6 = 24 wide, reaching from -22 to 2 and
             // so over the start again. The crate there is switched off by now and must not be
             // reported.
             wall->node().SetLocalScale({6, 1, 1});
         },
         wall},
        {"the wall was switched off", [&] { wall->node().SetActive(false); }, nullptr},
        {"the crate was switched on", [&] { crate->SetEnabled(true); }, crate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        // Several casts per change, so that an answer reused from the previous ray is tested as
        // well as a fresh one.
        for (const Vec2& direction : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, 1), Vec2(0, -1)}) {
            const RaycastHit2D hit = Physics2D::Raycast(from, direction, 100);
            if (c.startsIn != nullptr) {
                EXPECT_EQ(hit.collider, c.startsIn);
                EXPECT_EQ(hit.distance, 0.0f);
            } else {
                // Colliders elsewhere may still be hit. With the wall at x = -10, the ray to the
                // left meets its face at -8, a distance of 8.
                EXPECT_TRUE(!hit || hit.distance > 0.0f);
            }
        }
    }
}

TEST_F(RaycastTest, RotatedBoxIsHitOnItsTurnedOutline) {
    Box("diamond", {10, 0}, {2, 2}, 45);
    const RaycastHit2D corner = Physics2D::Raycast({0, 0}, {1, 0}, 100);
    ASSERT_TRUE(corner);
    // Half the diagonal of a 2 by 2 box is the square root of 2, so the corner points at the ray
    // from about x = 8.586.
    EXPECT_NEAR(corner.point.x, 10 - std::numbers::sqrt2_v<float>, kTolerance);

    // Above the corner the ray meets a slanted face, whose normal points up and left.
    const RaycastHit2D face = Physics2D::Raycast({0, 0.5f}, {1, 0}, 100);
    ASSERT_TRUE(face);
    // The face rises at 45 degrees, so a ray 0.5 higher meets it 0.5 further right.
    EXPECT_NEAR(face.point.x, 10 - std::numbers::sqrt2_v<float> + 0.5f, kTolerance);
    ExpectNear(face.normal, Vec2(-1, 1) / std::numbers::sqrt2_v<float>);
}

TEST_F(RaycastTest, CircleIsHitOnItsRim) {
    CircleCollider2D* circle = Circle("ball", {10, 0}, 2);
    // Moves the circle's centre to (10, 1) while the node stays at y = 0; a ray along y = 1 then
    // meets the rim head on at x = 8.
    circle->offset = {0, 1};
    const RaycastHit2D hit = Physics2D::Raycast({0, 1}, {1, 0}, 100);
    ASSERT_TRUE(hit);
    ExpectNear(hit.point, {8, 1});
    ExpectNear(hit.normal, {-1, 0});
}

TEST_F(RaycastTest, PolygonsOfAnyShapeAreHitOnTheirOutline) {
    // A U open at the top: rays down into the gap pass the arms and meet the floor.
    Polygon("cup", {0, 0}, {{0, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 2}, {2, 2}, {2, 10}, {0, 10}});
    // A twelve-sided convex outline, more than one Box2D polygon holds.
    std::vector<Vec2> round;
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 6.0f;
        // Corners lie every 30 degrees at radius 3. The edge going right from the lowest corner
        // (0, -3) climbs at 15 degrees, so one unit along it is tan 15, or 2 minus the square root
        // of 3, higher: about -2.732.
        round.push_back({3 * std::cos(a), 3 * std::sin(a)});
    }
    Polygon("round", {30, 0}, round);
    struct Case {
        Vec2 origin;
        Vec2 direction;
        Vec2 point;
    };
    const Case cases[] = {
        {{5, 20}, {0, -1}, {5, 2}},   // into the gap, onto the floor
        {{1, 20}, {0, -1}, {1, 10}},  // onto the left arm's top
        {{5, 5}, {1, 0}, {8, 5}},     // from inside the gap, onto the right arm
        {{20, 5}, {-1, 0}, {10, 5}},  // the outer wall of the right arm
        {{20, 0}, {1, 0}, {27, 0}},   // the twelve-gon's leftmost corner
        {{31, -10}, {0, 1}, {31, -3 + (2 - std::numbers::sqrt3_v<float>)}},  // lowest edge, tan 15
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.origin.x << "," << c.origin.y);
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, 100);
        ASSERT_TRUE(hit);
        ExpectNear(hit.point, c.point);
    }
}

// The cheaper yes-or-no question answers as the full cast does, from a grid of starts in and
// around overlapping boxes, a turned box, a circle and a hollow polygon, in eight directions.
TEST_F(RaycastTest, HitsAnyAnswersAsTheClosestHitDoes) {
    Box("wall", {0, 0}, {4, 20});
    Box("overlapping", {3, 8}, {6, 2});
    Box("turned", {12, -6}, {3, 3}, 30.0f);
    Circle("ball", {12, 8}, 2.5f);
    Polygon("cup", {-16, -4}, {{0, 0}, {8, 0}, {8, 8}, {6, 8}, {6, 2}, {2, 2}, {2, 8}, {0, 8}});
    int hits = 0;
    int misses = 0;
    // Both steps are exact in binary floating point, so the loops reach 20 and 14 without drift:
    // 33 by 17 starts, with 32 rays each.
    for (float x = -20.0f; x <= 20.0f; x += 1.25f) {
        for (float y = -14.0f; y <= 14.0f; y += 1.75f) {
            for (int d = 0; d < 8; ++d) {
                // The 0.1 radian tilt keeps the rays from running parallel to the upright and
                // level edges.
                const float a = static_cast<float>(d) * std::numbers::pi_v<float> / 4.0f + 0.1f;
                const Vec2 direction(std::cos(a), std::sin(a));
                for (const float length : {0.0f, 1.5f, 6.0f, 40.0f}) {
                    const bool full =
                        static_cast<bool>(Physics2D::Raycast({x, y}, direction, length));
                    ASSERT_EQ(Physics2D::RaycastHitsAny({x, y}, direction, length), full)
                        << "from " << x << "," << y << " direction " << d << " length " << length;
                    (full ? hits : misses) += 1;
                }
            }
        }
    }
    // Agreement would prove little if nearly all rays hit or nearly all missed, so both outcomes
    // must be common.
    EXPECT_GT(hits, 1000);
    EXPECT_GT(misses, 1000);
}

TEST_F(RaycastTest, InactiveDisabledAndDestroyedCollidersAreNotHit) {
    BoxCollider2D* far = Box("far", {30, 0}, {2, 2});
    BoxCollider2D* near = Box("near", {10, 0}, {2, 2});
    ASSERT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider, near);

    near->node().SetActive(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider, far);
    near->node().SetActive(true);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider, near);

    near->SetEnabled(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider, far);
    // Switched on again first, so that the next miss is due to the destruction and not to the
    // disabled flag.
    near->SetEnabled(true);

    scene().Destroy(&near->node());
    // The tick lets the destruction take effect before the cast.
    engine_.Tick();
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider, far);
}

TEST_F(RaycastTest, CollidersFollowTheirNodesAndParents) {
    BoxCollider2D* box = Box("box", {10, 0}, {2, 2});
    ASSERT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 100));

    box->node().SetPosition({10, 20, 0});
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100));
    ExpectNear(Physics2D::Raycast({0, 20}, {1, 0}, 100).point, {9, 20});

    Node* parent = Place("parent", {0, 0});
    Node* child = Place("child", {5, 0}, 0.0f, parent);
    child->AddComponent<CircleCollider2D>()->radius = 1;
    // The child is hit once before its parent moves, so the later cast must update a collider
    // already in use.
    ExpectNear(Physics2D::Raycast({5, -10}, {0, 1}, 100).point, {5, -1});
    parent->SetPosition({0, 3, 0});
    parent->SetEuler({0, 0, 90});  // the child swings round to (0, 8)
    ExpectNear(Physics2D::Raycast({0, -10}, {0, 1}, 100).point, {0, 7});
}

TEST_F(RaycastTest, ScaleReshapesTheColliderAtOnceAndShapeFieldsFromTheNextTick) {
    BoxCollider2D* box = Box("box", {10, 0}, {2, 2});
    box->node().SetLocalScale({3, 1, 1});
    // Three times as wide, the box reaches 3 left of its centre, to x = 7.
    ExpectNear(Physics2D::Raycast({0, 0}, {1, 0}, 100).point, {7, 0});

    box->node().SetLocalScale({0.5f, 1, 1});
    ExpectNear(Physics2D::Raycast({0, 0}, {1, 0}, 100).point, {9.5f, 0});

    box->size = {8, 2};
    engine_.Tick();
    // The x scale is still 0.5, so a size of 8 gives a width of 4 and a face at x = 8.
    ExpectNear(Physics2D::Raycast({0, 0}, {1, 0}, 100).point, {8, 0});
    box->offset = {-2, 0};
    engine_.Tick();
    // The offset is scaled as well: -2 becomes -1, which puts the centre at x = 9 and the face at
    // 7.
    ExpectNear(Physics2D::Raycast({0, 0}, {1, 0}, 100).point, {7, 0});

    CircleCollider2D* circle = Circle("ball", {0, 10}, 1);
    circle->node().SetLocalScale({1, 4, 1});  // stays round, with the larger factor
    // The radius becomes 4, so the rim is at y = 10 - 4 = 6.
    ExpectNear(Physics2D::Raycast({0, 0}, {0, 1}, 100).point, {0, 6});
}

TEST_F(RaycastTest, CastsAllocateNothingWhileCollidersMove) {
    Box("wall", {10, 0}, {2, 2});
    Polygon("cup", {0, 20}, {{0, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 2}, {2, 2}, {2, 10}, {0, 10}});
    BoxCollider2D* prop = Box("prop", {0, 10}, {2, 2});
    // Bodies are made at the first query; casting here keeps that set-up out of the count.
    Physics2D::Raycast({0, 0}, {1, 0}, 100);

    std::uint64_t allocations = 0;
    {
        testing::AllocationCounter counter;
        for (int i = 0; i < 200; ++i) {
            // The prop takes a new position on every pass, so each cast after it also includes the
            // cost of following a moved collider.
            prop->node().SetPosition({static_cast<float>(i % 20), 10, 0});
            Physics2D::Raycast({0, 0}, {1, 0}, 100);
            Physics2D::Raycast({-10, 10}, {1, 0}, 100);
            Physics2D::Raycast({5, 40}, {0, -1}, 100);
        }
        // Read while the counter is alive and checked after its scope has closed.
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0u);
}

TEST_F(RaycastTest, CopiesOfACollidedNodeCollideOnTheirOwn) {
    RegisterPhysicsTypes(TypeRegistry::Global());
    BoxCollider2D* original = Box("crate", {10, 0}, {2, 2});
    // The original has been through a query before it is copied, so the copy must not end up
    // sharing its place in the physics world.
    ASSERT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 100));
    Node* copy = scene().Instantiate(original->node());
    copy->SetPosition({10, 10, 0});

    const RaycastHit2D hit = Physics2D::Raycast({0, 10}, {1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.node, copy);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider, original);
}

TEST_F(RaycastTest, NothingIsHitWithoutColliders) {
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100));
    // Casting in a scene without colliders must not create a physics world as a side effect.
    EXPECT_EQ(scene().FindSystem<PhysicsWorld2D>(), nullptr);
}

}  // namespace
}  // namespace quiver::engine
