#pragma once

namespace quiver::engine {

class TypeRegistry;

/// Registers the audio components and makes the standard clips (once per program).
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace quiver::engine
