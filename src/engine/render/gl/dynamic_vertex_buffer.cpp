/*
 * Streams vertices and 32-bit indices into a pair of GL buffers and draws them as indexed
 * triangles. The constructor records the attribute layout in the vertex array once; a caller then
 * reserves room, uploads and draws. Uploads write into storage that already exists, so a large
 * enough reserve, or SetStaticIndices for the indices, has to come first. Reserving, uploading and
 * drawing all leave the vertex array bound until Unbind.
 */
#include "engine/render/gl/dynamic_vertex_buffer.h"

#include "engine/render/gl/gl_draw_count.h"

namespace quiver::engine {

DynamicVertexBuffer::DynamicVertexBuffer(std::size_t vertexSize,
                                         std::initializer_list<FloatAttribute> attributes)
    : vertexSize_(vertexSize) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    Bind();
    // glVertexAttribPointer captures the buffer bound to GL_ARRAY_BUFFER at the time of the call,
    // so Bind has to come before this loop.
    for (const FloatAttribute& attribute : attributes) {
        glEnableVertexAttribArray(attribute.location);
        glVertexAttribPointer(attribute.location, attribute.size, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(vertexSize_),
                              reinterpret_cast<const void*>(attribute.offset));
    }
    Unbind();
}

DynamicVertexBuffer::~DynamicVertexBuffer() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void DynamicVertexBuffer::ReserveVertices(std::size_t count) {
    if (count <= vertexCapacity_) {
        return;
    }
    vertexCapacity_ = count;
    Bind();
    // Null data allocates without filling. The buffer keeps its name, so the attribute pointers
    // recorded in the constructor stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * vertexSize_), nullptr,
                 GL_DYNAMIC_DRAW);
}

void DynamicVertexBuffer::ReserveIndices(std::size_t count) {
    if (count <= indexCapacity_) {
        return;
    }
    indexCapacity_ = count;
    Bind();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(std::uint32_t)),
                 nullptr, GL_DYNAMIC_DRAW);
}

void DynamicVertexBuffer::SetStaticIndices(const std::vector<std::uint32_t>& indices) {
    // Set to the exact size even when that is smaller, so a later ReserveIndices compares against
    // the real storage.
    indexCapacity_ = indices.size();
    Bind();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void DynamicVertexBuffer::UploadVertices(const void* vertices, std::size_t count) {
    Bind();
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * vertexSize_), vertices);
}

void DynamicVertexBuffer::UploadIndices(const std::vector<std::uint32_t>& indices) {
    Bind();
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                    indices.data());
}

void DynamicVertexBuffer::DrawTriangles(std::size_t count, std::size_t first) {
    glBindVertexArray(vertexArray_);
    GlDrawCount::Add();
    // The start is a byte offset into the index buffer: first = 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
}

void DynamicVertexBuffer::Unbind() {
    glBindVertexArray(0);
}

// The index buffer's binding belongs to the vertex array; the vertex buffer's does not.
void DynamicVertexBuffer::Bind() {
    // The vertex array goes first, or the index buffer would be attached to whichever one was
    // bound before.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
}

}  // namespace quiver::engine
