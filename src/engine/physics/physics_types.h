#pragma once

namespace quiver::engine {

class TypeRegistry;

/// Registers the 2D collider components.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace quiver::engine
