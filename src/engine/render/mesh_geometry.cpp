#include "engine/render/mesh_geometry.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace quiver::engine {
namespace {

constexpr int kRoundSides = 12;
// A ring is seen whole from above, so it gets more sides than the solids.
constexpr int kRingSides = 32;
constexpr float kRingInnerRadius = 0.4f;
constexpr int kSphereRings = 8;
constexpr int kCapRings = 3;
constexpr float kRadius = 0.5f;

/// Adds a triangle facing `outward`, reordering its corners when they wind the other way.
void AddTriangle(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
    Vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    if (length <= 1e-8f) {
        return;  // a sliver at a pole adds nothing
    }
    normal /= length;
    if (glm::dot(normal, outward) < 0.0f) {
        std::swap(b, c);
        normal = -normal;
    }
    out.push_back({a, normal});
    out.push_back({b, normal});
    out.push_back({c, normal});
}

/// A planar four-corner face (corners in order around it) as two triangles.
void AddQuad(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    AddTriangle(out, a, b, c, outward);
    AddTriangle(out, a, c, d, outward);
}

/// Outward direction of a face of a solid centred on the origin.
Vec3 AwayFromCentre(Vec3 a, Vec3 b, Vec3 c) {
    return (a + b + c) / 3.0f;
}

Vec3 OnCircle(int side, float radius, float y, int sides = kRoundSides) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(side) / sides;
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

void BuildCube(std::vector<MeshVertex>& out) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 normal(0.0f);
            normal[axis] = sign;
            Vec3 u(0.0f);
            Vec3 v(0.0f);
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const Vec3 centre = normal * h;
            AddQuad(out, centre - u - v, centre + u - v, centre + u + v, centre - u + v, normal);
        }
    }
}

void BuildCylinder(std::vector<MeshVertex>& out) {
    for (int side = 0; side < kRoundSides; ++side) {
        const Vec3 bottomA = OnCircle(side, kRadius, -0.5f);
        const Vec3 bottomB = OnCircle(side + 1, kRadius, -0.5f);
        const Vec3 topA = OnCircle(side, kRadius, 0.5f);
        const Vec3 topB = OnCircle(side + 1, kRadius, 0.5f);
        AddQuad(out, bottomA, bottomB, topB, topA, AwayFromCentre(bottomA, bottomB, topB));
        AddTriangle(out, Vec3(0, 0.5f, 0), topA, topB, Vec3(0, 1, 0));
        AddTriangle(out, Vec3(0, -0.5f, 0), bottomA, bottomB, Vec3(0, -1, 0));
    }
}

void BuildCone(std::vector<MeshVertex>& out) {
    const Vec3 apex(0.0f, 0.5f, 0.0f);
    for (int side = 0; side < kRoundSides; ++side) {
        const Vec3 a = OnCircle(side, kRadius, -0.5f);
        const Vec3 b = OnCircle(side + 1, kRadius, -0.5f);
        AddTriangle(out, a, b, apex, AwayFromCentre(a, b, apex));
        AddTriangle(out, Vec3(0, -0.5f, 0), a, b, Vec3(0, -1, 0));
    }
}

/// A point on a sphere of kRadius about `centre`; ring 0 is the top pole.
Vec3 OnSphere(Vec3 centre, int ring, int rings, int side) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / rings;
    const Vec3 onEquator = OnCircle(side, kRadius * std::sin(polar), 0.0f);
    return centre + Vec3(onEquator.x, kRadius * std::cos(polar), onEquator.z);
}

/// Bands of a sphere from ring `first` to ring `last` (of `rings` pole to pole) about `centre`.
void AddSphereBands(std::vector<MeshVertex>& out, Vec3 centre, int rings, int first, int last) {
    for (int ring = first; ring < last; ++ring) {
        for (int side = 0; side < kRoundSides; ++side) {
            const Vec3 a = OnSphere(centre, ring, rings, side);
            const Vec3 b = OnSphere(centre, ring, rings, side + 1);
            const Vec3 c = OnSphere(centre, ring + 1, rings, side + 1);
            const Vec3 d = OnSphere(centre, ring + 1, rings, side);
            const Vec3 outward = (a + b + c + d) / 4.0f - centre;
            AddQuad(out, a, b, c, d, outward);
        }
    }
}

void BuildSphere(std::vector<MeshVertex>& out) {
    AddSphereBands(out, Vec3(0.0f), kSphereRings, 0, kSphereRings);
}

/// Diameter 1, height 2: two half spheres joined by a cylinder of height 1.
void BuildCapsule(std::vector<MeshVertex>& out) {
    const int rings = 2 * kCapRings;
    AddSphereBands(out, Vec3(0.0f, 0.5f, 0.0f), rings, 0, kCapRings);
    AddSphereBands(out, Vec3(0.0f, -0.5f, 0.0f), rings, kCapRings, rings);
    for (int side = 0; side < kRoundSides; ++side) {
        const Vec3 a = OnCircle(side, kRadius, -0.5f);
        const Vec3 b = OnCircle(side + 1, kRadius, -0.5f);
        const Vec3 c = OnCircle(side + 1, kRadius, 0.5f);
        const Vec3 d = OnCircle(side, kRadius, 0.5f);
        AddQuad(out, a, b, c, d, AwayFromCentre(a, b, c));
    }
}

/// Horizontal, facing +y.
void BuildPlane(std::vector<MeshVertex>& out) {
    AddQuad(out, Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 0, -0.5f), Vec3(0.5f, 0, 0.5f),
            Vec3(-0.5f, 0, 0.5f), Vec3(0, 1, 0));
}

/// Upright in the x-y plane, facing -z: toward a camera that looks along +z.
void BuildQuad(std::vector<MeshVertex>& out) {
    AddQuad(out, Vec3(-0.5f, -0.5f, 0), Vec3(0.5f, -0.5f, 0), Vec3(0.5f, 0.5f, 0),
            Vec3(-0.5f, 0.5f, 0), Vec3(0, 0, -1));
}

/// Outer and inner walls, top and bottom faces of a band about y.
void BuildRing(std::vector<MeshVertex>& out) {
    for (int side = 0; side < kRingSides; ++side) {
        const auto at = [side](int step, float radius, float y) {
            return OnCircle(side + step, radius, y, kRingSides);
        };
        const Vec3 outA = at(0, kRadius, -0.5f);
        const Vec3 outB = at(1, kRadius, -0.5f);
        const Vec3 outC = at(1, kRadius, 0.5f);
        const Vec3 outD = at(0, kRadius, 0.5f);
        const Vec3 inA = at(0, kRingInnerRadius, -0.5f);
        const Vec3 inB = at(1, kRingInnerRadius, -0.5f);
        const Vec3 inC = at(1, kRingInnerRadius, 0.5f);
        const Vec3 inD = at(0, kRingInnerRadius, 0.5f);
        const Vec3 outward = AwayFromCentre(outA, outB, outC);
        AddQuad(out, outA, outB, outC, outD, Vec3(outward.x, 0.0f, outward.z));
        AddQuad(out, inA, inB, inC, inD, Vec3(-outward.x, 0.0f, -outward.z));
        AddQuad(out, inD, inC, outC, outD, Vec3(0, 1, 0));
        AddQuad(out, inA, inB, outB, outA, Vec3(0, -1, 0));
    }
}

}  // namespace

std::vector<MeshVertex> BuildMeshGeometry(BuiltinMesh mesh) {
    std::vector<MeshVertex> out;
    switch (mesh) {
        case BuiltinMesh::kCube:
            BuildCube(out);
            break;
        case BuiltinMesh::kCylinder:
            BuildCylinder(out);
            break;
        case BuiltinMesh::kCone:
            BuildCone(out);
            break;
        case BuiltinMesh::kSphere:
            BuildSphere(out);
            break;
        case BuiltinMesh::kCapsule:
            BuildCapsule(out);
            break;
        case BuiltinMesh::kPlane:
            BuildPlane(out);
            break;
        case BuiltinMesh::kQuad:
            BuildQuad(out);
            break;
        case BuiltinMesh::kRing:
            BuildRing(out);
            break;
    }
    return out;
}

}  // namespace quiver::engine
