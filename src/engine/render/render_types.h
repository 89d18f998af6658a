#pragma once

namespace quiver::engine {

class TypeRegistry;

/// Registers Camera, DirectionalLight and MeshRenderer.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace quiver::engine
