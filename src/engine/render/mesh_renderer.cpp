/*
 * Binds the names "mesh", "color" and "layer" to the matching public members through the type
 * builder.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/type_registry.h"

namespace quiver::engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("color", &MeshRenderer::color);
    t.Field("layer", &MeshRenderer::layer);
}

}  // namespace quiver::engine
