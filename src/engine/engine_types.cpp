#include "engine/engine_types.h"

#include "engine/ui/ui_types.h"

namespace quiver::engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterUiTypes(registry);
}

}  // namespace quiver::engine
