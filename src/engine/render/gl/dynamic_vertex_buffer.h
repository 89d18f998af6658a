#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/render/gl/gl_api.h"

namespace quiver::engine {

/// A vertex array with its own vertex and index buffers, for geometry rebuilt every frame. The
/// buffers only ever grow, so a steady frame uploads into what is there and allocates nothing.
class DynamicVertexBuffer {
  public:
    /// A float attribute of the vertex: `size` floats at `offset` bytes into it.
    struct FloatAttribute {
        GLuint location;
        GLint size;
        std::size_t offset;
    };

    DynamicVertexBuffer(std::size_t vertexSize, std::initializer_list<FloatAttribute> attributes);
    ~DynamicVertexBuffer();
    DynamicVertexBuffer(const DynamicVertexBuffer&) = delete;
    DynamicVertexBuffer& operator=(const DynamicVertexBuffer&) = delete;

    /// Grows the vertex buffer to hold `count` vertices; growing drops what it held.
    void ReserveVertices(std::size_t count);
    /// Grows the index buffer to hold `count` indices; growing drops what it held.
    void ReserveIndices(std::size_t count);
    /// Replaces the index buffer with `indices`, for indices that stay as they are.
    void SetStaticIndices(const std::vector<std::uint32_t>& indices);
    /// Copies `count` vertices to the start of the vertex buffer.
    void UploadVertices(const void* vertices, std::size_t count);
    /// Copies the indices to the start of the index buffer.
    void UploadIndices(const std::vector<std::uint32_t>& indices);
    /// Draws `count` indices from `first` on as triangles, leaving the vertex array bound.
    void DrawTriangles(std::size_t count, std::size_t first = 0);
    /// Unbinds any vertex array.
    static void Unbind();

  private:
    void Bind();

    std::size_t vertexSize_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::size_t indexCapacity_ = 0;
};

}  // namespace quiver::engine
