/*
 * Builds the geometry of the built-in meshes on the CPU, joins it into one array and uploads it
 * once as static data. Each mesh's place in that array is kept as a range, so a caller binds once
 * and then draws any mesh by its range.
 */
#include "engine/render/gl/gl_mesh_set.h"

#include <cstddef>
#include <vector>

#include "engine/render/mesh_geometry.h"

namespace quiver::engine {

GlMeshSet::GlMeshSet() {
    std::vector<MeshVertex> vertices;
    for (int i = 0; i < kBuiltinMeshCount; ++i) {
        const std::vector<MeshVertex> mesh = BuildMeshGeometry(static_cast<BuiltinMesh>(i));
        // Taken before the insert, so the current size is this mesh's first vertex: after a mesh
        // of 36 vertices, the next starts at 36.
        ranges_[static_cast<std::size_t>(i)] = {static_cast<GLint>(vertices.size()),
                                                static_cast<GLsizei>(mesh.size())};
        vertices.insert(vertices.end(), mesh.begin(), mesh.end());
    }
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Reads from the buffer bound above; the vertex array remembers it, so Bind needs no buffer
    // binding.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glBindVertexArray(0);
}

GlMeshSet::~GlMeshSet() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

}  // namespace quiver::engine
