#include "engine/render/mesh_renderer.h"

namespace quiver::engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("color", &MeshRenderer::color);
    t.Field("layer", &MeshRenderer::layer);
}

}  // namespace quiver::engine
