#pragma once

#include <vector>

#include "engine/math/types.h"
#include "engine/render/mesh_renderer.h"

namespace quiver::engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

/// The triangles of a built-in mesh, three vertices each, flat-shaded: every vertex carries its
/// face's normal, so low-poly facets read clearly under one light. Triangles wind so that the
/// cross product (b - a) x (c - a) points out of the face.
std::vector<MeshVertex> BuildMeshGeometry(BuiltinMesh mesh);

}  // namespace quiver::engine
