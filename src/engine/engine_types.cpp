/*
 * Passes one registry on to the physics, effects, audio, UI and render registration functions in
 * turn, so a component type added within one of them needs no change here.
 */
#include "engine/engine_types.h"

#include "engine/audio/audio_types.h"
#include "engine/core/type_registry.h"
#include "engine/fx/effects_types.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"

namespace quiver::engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterPhysicsTypes(registry);
    RegisterEffectsTypes(registry);
    RegisterAudioTypes(registry);
    RegisterUiTypes(registry);
    RegisterRenderTypes(registry);
}

}  // namespace quiver::engine
