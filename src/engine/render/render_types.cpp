/*
 * Adds three component types to the registry it is given, each under a string equal to its class
 * name.
 */
#include "engine/render/render_types.h"

#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"

namespace quiver::engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Add<Camera>("Camera");
    registry.Add<DirectionalLight>("DirectionalLight");
    registry.Add<MeshRenderer>("MeshRenderer");
}

}  // namespace quiver::engine
