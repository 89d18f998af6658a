/*
 * Checks the triangle lists that BuildMeshGeometry returns, once for each mesh listed at the
 * bottom. One pass over the triangles tests normals and winding and gathers the bounds, which are
 * then compared with the half extents of the case. The vertices are unindexed, so three in a row
 * make one triangle.
 */
#include "engine/render/mesh_geometry.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace quiver::engine {
namespace {

struct MeshCase {
    BuiltinMesh mesh;
    Vec3 halfExtent;
    bool closed;
};

class MeshGeometryTest : public ::testing::TestWithParam<MeshCase> {};

// Faces that point inward would be culled and lit from behind; a mesh outside its box would
// come out the wrong size once scaled.
TEST_P(MeshGeometryTest, FlatFacesPointOutwardWithinTheUnitBox) {
    const MeshCase& c = GetParam();
    const std::vector<MeshVertex> vertices = BuildMeshGeometry(c.mesh);
    ASSERT_FALSE(vertices.empty());
    // The loop reads i + 1 and i + 2, so a leftover vertex would send it past the end.
    ASSERT_EQ(vertices.size() % 3, 0u);
    Vec3 lowest(1e9f);
    Vec3 highest(-1e9f);
    for (std::size_t i = 0; i < vertices.size(); i += 3) {
        const Vec3 a = vertices[i].position;
        const Vec3 b = vertices[i + 1].position;
        const Vec3 cc = vertices[i + 2].position;
        const Vec3 normal = vertices[i].normal;
        EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
        EXPECT_EQ(vertices[i + 1].normal, normal);
        EXPECT_EQ(vertices[i + 2].normal, normal);
        // The winding must agree with the stored normal. A triangle without area has a zero cross
        // product and fails here too.
        EXPECT_GT(glm::dot(glm::cross(b - a, cc - a), normal), 0.0f);
        if (c.closed) {
            // This holds only for shapes wrapped around the origin. On the flat plane and quad the
            // centroid lies in the face's own plane, so the product would be 0.
            EXPECT_GT(glm::dot((a + b + cc) / 3.0f, normal), 0.0f);
        }
        for (const Vec3& p : {a, b, cc}) {
            lowest = glm::min(lowest, p);
            highest = glm::max(highest, p);
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        // The bounds must reach the box, not just stay inside it: a capsule only 0.9 high each way
        // fails against 1.0.
        EXPECT_NEAR(highest[axis], c.halfExtent[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(lowest[axis], -c.halfExtent[axis], 1e-4f) << "axis " << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllMeshes, MeshGeometryTest,
    ::testing::Values(MeshCase{BuiltinMesh::kCube, {0.5f, 0.5f, 0.5f}, true},
                      MeshCase{BuiltinMesh::kCylinder, {0.5f, 0.5f, 0.5f}, true},
                      MeshCase{BuiltinMesh::kCone, {0.5f, 0.5f, 0.5f}, true},
                      MeshCase{BuiltinMesh::kSphere, {0.5f, 0.5f, 0.5f}, true},
                      MeshCase{BuiltinMesh::kCapsule, {0.5f, 1.0f, 0.5f}, true},
                      MeshCase{BuiltinMesh::kPlane, {0.5f, 0.0f, 0.5f}, false},
                      MeshCase{BuiltinMesh::kQuad, {0.5f, 0.5f, 0.0f}, false},
                      MeshCase{BuiltinMesh::kRing, {0.5f, 0.5f, 0.5f}, false}));

}  // namespace
}  // namespace quiver::engine
