#include "engine/engine_types.h"

#include "engine/render/render_types.h"

namespace quiver::engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    (void)registry;
    RegisterRenderTypes(registry);
}

}  // namespace quiver::engine
