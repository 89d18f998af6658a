#pragma once

namespace quiver::engine {

class TypeRegistry;

/// Registers the particle emitter and the animator.
void RegisterEffectsTypes(TypeRegistry& registry);

}  // namespace quiver::engine
