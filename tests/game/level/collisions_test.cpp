/*
 * Checks the level's collision geometry: a one-time snapshot of the active colliders, the crossing
 * point of two lines, a bounds test and the world extent of a polygon. The snapshot tests place
 * colliders in a pending scene, begin it and tick past the moment of measuring. The crossing and
 * bounds tests need no running scene and call the functions directly, after setting the play
 * field's limits by hand where these matter.
 */
#include "game/level/collisions.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "game/level/collider_det.h"
#include "game/level/level_fixture.h"

namespace quiver::game {
namespace {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

class CollisionsTest : public testing::LevelFixture {
  protected:
    // The scene is left pending, so that a test can still add colliders with Box before it calls
    // BeginScene.
    CollisionsTest() { collisions = NewScene().CreateNode("Level")->AddComponent<Collisions>(); }

    engine::BoxCollider2D* Box(Vec2 center, Vec2 size, Node* parent = nullptr) {
        Node* node = pending->CreateNode("Box", parent);
        node->SetPosition({center, 0.0f});
        auto* box = node->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        return box;
    }

    Collisions* collisions = nullptr;
};

TEST_F(CollisionsTest, ActiveCollidersAreMeasuredHalfASecondAfterTheFirstFrame) {
    engine::BoxCollider2D* square = Box({10.0f, 20.0f}, {4.0f, 4.0f});
    Node* hidden = pending->CreateNode("Hidden");
    hidden->SetActive(false);
    // This box is not switched off itself; it is inactive only through its parent, and that must
    // be enough to leave it out.
    Box({0.0f, 0.0f}, {1.0f, 1.0f}, hidden);
    BeginScene();
    // Half a second after the first frame is 1/60 + 30/60 s, so the measuring falls in tick 31.
    Tick(30);  // the first frame asked at 1/60 s
    EXPECT_TRUE(collisions->levelcolliders.empty());
    EXPECT_TRUE(collisions->collisiondata.empty());
    Tick();
    ASSERT_EQ(collisions->levelcolliders.size(), 1u);
    ASSERT_EQ(collisions->collisiondata.size(), 1u);
    EXPECT_EQ(collisions->levelcolliders[0].Get(), square);

    // Later changes do not reach the snapshot.
    hidden->SetActive(true);
    // The stored collider still refers to this moved box, while the record keeps the centre copied
    // at measuring time.
    square->node().SetPosition({0.0f, 0.0f, 0.0f});
    Tick(60);
    EXPECT_EQ(collisions->levelcolliders.size(), 1u);
    EXPECT_EQ(collisions->collisiondata[0].center, Vec2(10.0f, 20.0f));
}

TEST_F(CollisionsTest, RecordsOfTheSquareAtTenTwentyAndOfAZeroWidthCollider) {
    Box({10.0f, 20.0f}, {4.0f, 4.0f});
    Box({-5.0f, 1.0f}, {0.0f, 6.0f});
    BeginScene();
    Tick(31);
    ASSERT_EQ(collisions->collisiondata.size(), 2u);
    // The bounds are half the size, so the top left corner is (10 - 2, 20 + 2). The angles point
    // from the centre to the corners, counterclockwise from the x axis and within 0 to 360: the
    // bottom left gives 225, not -135.
    const CollisionData& square = collisions->collisiondata[0];
    EXPECT_EQ(square.center, Vec2(10.0f, 20.0f));
    EXPECT_EQ(square.topleft, Vec2(8.0f, 22.0f));
    EXPECT_EQ(square.topright, Vec2(12.0f, 22.0f));
    EXPECT_EQ(square.bottomleft, Vec2(8.0f, 18.0f));
    EXPECT_EQ(square.bottomright, Vec2(12.0f, 18.0f));
    EXPECT_EQ(square.xbound, 2.0f);
    EXPECT_EQ(square.ybound, 2.0f);
    EXPECT_NEAR(square.topleftang, 135.0f, 1e-3f);
    EXPECT_NEAR(square.toprightang, 45.0f, 1e-3f);
    EXPECT_NEAR(square.bottomleftang, 225.0f, 1e-3f);
    EXPECT_NEAR(square.bottomrightang, 315.0f, 1e-3f);

    // With no width, both top corners are at (0, 3) from the centre and both bottom ones at (0,
    // -3), so the angles fall together at 90 and 270.
    const CollisionData& line = collisions->collisiondata[1];
    EXPECT_EQ(line.xbound, 0.0f);
    EXPECT_EQ(line.ybound, 3.0f);
    EXPECT_NEAR(line.topleftang, 90.0f, 1e-3f);
    EXPECT_NEAR(line.toprightang, 90.0f, 1e-3f);
    EXPECT_NEAR(line.bottomleftang, 270.0f, 1e-3f);
    EXPECT_NEAR(line.bottomrightang, 270.0f, 1e-3f);
}

TEST_F(CollisionsTest, ASceneWithoutCollidersMeasuresNothing) {
    BeginScene();
    Tick(40);
    EXPECT_TRUE(collisions->levelcolliders.empty());
    EXPECT_TRUE(collisions->collisiondata.empty());
}

TEST_F(CollisionsTest, GetInterseptCases) {
    struct Case {
        const char* name;
        float rightbound;
        Vec3 p1, p2, p3, p4;
        Vec3 expected;
    };
    // A zero vector means no hit. The diagonals cross at (5, 5), which a right limit of 4 rejects.
    // In the "beyond" case the lines would meet at (15, 15), inside the play field but outside the
    // segments.
    const Case cases[] = {
        {"crossing diagonals", 100, {0, 0, 0}, {10, 10, 0}, {0, 10, 0}, {10, 0, 0}, {5, 5, 0}},
        {"outside the play field", 4, {0, 0, 0}, {10, 10, 0}, {0, 10, 0}, {10, 0, 0}, {0, 0, 0}},
        {"inside the segment's box",
         100,
         {0, 0, 0},
         {10, 10, 0},
         {6, 10, 0},
         {10, 6, 0},
         {8, 8, 0}},
        {"beyond the segment", 100, {0, 0, 0}, {10, 10, 0}, {20, 10, 0}, {30, 0, 0}, {0, 0, 0}},
        {"parallel", 100, {0, 0, 0}, {10, 10, 0}, {0, 1, 0}, {10, 11, 0}, {0, 0, 0}},
        {"z ignored", 100, {0, 0, 3}, {10, 10, -3}, {0, 10, 7}, {10, 0, 1}, {5, 5, 0}},
    };
    collisions->leftbound = -100.0f;
    collisions->topbound = 100.0f;
    collisions->bottbound = -100.0f;
    for (const Case& c : cases) {
        collisions->rightbound = c.rightbound;
        const Vec3 hit = collisions->GetIntersept(c.p1, c.p2, c.p3, c.p4);
        EXPECT_NEAR(hit.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(hit.y, c.expected.y, 1e-4f) << c.name;
        EXPECT_EQ(hit.z, 0.0f) << c.name;
    }
}

TEST_F(CollisionsTest, VerticalSegmentIsTiltedSlightly) {
    collisions->leftbound = -100.0f;
    collisions->rightbound = 100.0f;
    collisions->topbound = 100.0f;
    collisions->bottbound = -100.0f;
    // A truly vertical line has no finite slope. The expected 5.005 is what moving one end by 0.01
    // gives halfway up; the 2.05 further down matches a shift of 0.1.
    const Vec3 hit = collisions->GetIntersept({0, 0, 0}, {10, 0, 0}, {5, -10, 0}, {5, 10, 0});
    EXPECT_NEAR(hit.x, 5.005f, 1e-4f);
    EXPECT_NEAR(hit.y, 0.0f, 1e-4f);
    // A vertical line is tilted by a different amount.
    const Vec3 steep = collisions->GetIntersept({2, -5, 0}, {2, 5, 0}, {0, 0, 0}, {10, 0, 0});
    EXPECT_NEAR(steep.x, 2.05f, 1e-3f);
}

TEST_F(CollisionsTest, IsInBoundsIncludesTheEndsInEitherOrder) {
    // The first two points are opposite corners and the third is the one tested. Its z of 9 plays
    // no part.
    EXPECT_TRUE(Collisions::IsInBounds({3, 1, 0}, {1, 3, 0}, {1, 1, 9}));
    EXPECT_TRUE(Collisions::IsInBounds({1, 3, 0}, {3, 1, 0}, {2, 2, 0}));
    EXPECT_FALSE(Collisions::IsInBounds({3, 1, 0}, {1, 3, 0}, {0.99f, 2, 0}));
    EXPECT_FALSE(Collisions::IsInBounds({3, 1, 0}, {1, 3, 0}, {2, 3.01f, 0}));
}

TEST_F(CollisionsTest, ColliderDetSpansTheWorldOutline) {
    Node* node = pending->CreateNode("Rock");
    node->SetPosition({5.0f, 5.0f, 0.0f});
    node->SetEuler({0.0f, 0.0f, 90.0f});
    node->SetLocalScale({2.0f, 2.0f, 1.0f});
    auto* polygon = node->AddComponent<engine::PolygonCollider2D>();
    polygon->points = {{0, 0}, {1, 0}, {1, 2}};
    BeginScene();
    // Scaling by 2, turning by 90 degrees and then moving by (5, 5) takes the points to (5, 5),
    // (5, 7) and (1, 7), which gives the four extents below.
    const ColliderDet det(*polygon);
    EXPECT_EQ(det.mcollider.Get(), polygon);
    EXPECT_NEAR(det.leftval, 1.0f, 1e-4f);
    EXPECT_NEAR(det.rightval, 5.0f, 1e-4f);
    EXPECT_NEAR(det.topval, 7.0f, 1e-4f);
    EXPECT_NEAR(det.bottval, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace quiver::game
