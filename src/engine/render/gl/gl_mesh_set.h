#pragma once

#include <array>

#include "engine/render/gl/gl_api.h"
#include "engine/render/mesh_renderer.h"

namespace quiver::engine {

/// Every built-in mesh in one vertex buffer behind one vertex array: position at attribute 0,
/// normal at attribute 1. Made once; needs a current context.
class GlMeshSet {
  public:
    struct Range {
        GLint first = 0;
        GLsizei count = 0;
    };

    GlMeshSet();
    ~GlMeshSet();
    GlMeshSet(const GlMeshSet&) = delete;
    GlMeshSet& operator=(const GlMeshSet&) = delete;

    void Bind() const { glBindVertexArray(vertexArray_); }
    /// The vertices of `mesh` within the bound buffer, for glDrawArrays(GL_TRIANGLES, ...).
    Range RangeOf(BuiltinMesh mesh) const { return ranges_[static_cast<std::size_t>(mesh)]; }

  private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::array<Range, kBuiltinMeshCount> ranges_{};
};

}  // namespace quiver::engine
