#pragma once

#include "engine/data/type_registry.h"

namespace quiver::engine {

/// Registers Camera, DirectionalLight and MeshRenderer.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace quiver::engine
