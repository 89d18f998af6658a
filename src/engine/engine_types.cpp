#include "engine/engine_types.h"

#include "engine/audio/audio_types.h"

namespace quiver::engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterAudioTypes(registry);
}

}  // namespace quiver::engine
