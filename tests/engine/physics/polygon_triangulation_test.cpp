/*
 * Checks the splitting of outlines into triangles and the test for convexity. Areas serve as
 * evidence: each triangle must have a positive signed area, and together they must add up to the
 * area of the outline.
 */
#include "engine/physics/polygon_triangulation.h"

#include <cmath>

#include <gtest/gtest.h>

namespace quiver::engine {
namespace {

// The cross product of two edges: positive for counter-clockwise corners, zero for flat ones. (0,
// 0), (1, 0), (0, 1) gives 1.
float TwiceArea(const Vec2& a, const Vec2& b, const Vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The shoelace sum, with the modulo closing the last edge. Taking the absolute value lets
// clockwise outlines in; a unit square gives 2.
float TwiceOutlineArea(const std::vector<Vec2>& outline) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2& p = outline[i];
        const Vec2& q = outline[(i + 1) % outline.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return std::abs(sum);
}

TEST(PolygonTriangulation, TrianglesCoverTheOutlineExactly) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        bool convex;
    };
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"clockwise ell", {{0, 0}, {0, 6}, {2, 6}, {2, 2}, {6, 2}, {6, 0}}, false},
        {"cup", {{0, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 2}, {2, 2}, {2, 10}, {0, 10}}, false},
        {"flat corners", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}}, false},
        {"comb",
         {{0, 0},
          {9, 0},
          {9, 4},
          {8, 4},
          {8, 1},
          {6, 1},
          {6, 4},
          {5, 4},
          {5, 1},
          {3, 1},
          {3, 4},
          {2, 4},
          {2, 1},
          {0, 1}},
         false},
    };
    // Both vectors are reused from case to case, so leftovers of one outline must not show in the
    // next.
    std::vector<int> work;
    std::vector<int> triangles;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Corners on a straight side count as not convex: "flat corners" is a plain square with
        // extra points at (1, 0) and (1, 2).
        EXPECT_EQ(IsConvexPolygon(c.outline), c.convex);
        ASSERT_TRUE(TriangulatePolygon(c.outline, work, triangles));
        ASSERT_EQ(triangles.size() % 3, 0u);
        float covered = 0.0f;
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            const float area = TwiceArea(c.outline[triangles[i]], c.outline[triangles[i + 1]],
                                         c.outline[triangles[i + 2]]);
            EXPECT_GT(area, 0.0f) << "every triangle counter-clockwise and not flat";
            covered += area;
        }
        EXPECT_NEAR(covered, TwiceOutlineArea(c.outline), 1e-4f);
    }
}

TEST(PolygonTriangulation, RejectsWhatIsNoPolygon) {
    std::vector<int> work;
    std::vector<int> triangles;
    EXPECT_FALSE(TriangulatePolygon(std::vector<Vec2>{{0, 0}, {1, 1}}, work, triangles));
    EXPECT_TRUE(triangles.empty());
    // A five-pointed star turns left at every corner but winds twice round.
    std::vector<Vec2> star;
    for (int i = 0; i < 5; ++i) {
        // Stepping two fifths of a circle visits 0, 144, 288, 72 and 216 degrees. The turns add up
        // to 720 degrees where a convex outline has 360, so checking the turn direction alone
        // would accept the star.
        const float a = static_cast<float>(i * 2) * 2.0f * 3.14159265f / 5.0f;
        star.push_back({std::cos(a), std::sin(a)});
    }
    EXPECT_FALSE(IsConvexPolygon(star));
}

}  // namespace
}  // namespace quiver::engine
