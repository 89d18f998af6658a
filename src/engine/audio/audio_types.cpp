#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/default_clips.h"
#include "engine/core/type_registry.h"

namespace quiver::engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Add<AudioSource>("AudioSource");
    // Clips come with the types so that every program, headless ones included, knows how long
    // each sound lasts.
    RegisterDefaultClips(ClipLibrary::Global());
}

}  // namespace quiver::engine
