#include "engine/render/mesh_renderer.h"

namespace quiver::engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("color", &MeshRenderer::color);
}

}  // namespace quiver::engine
