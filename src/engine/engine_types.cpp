#include "engine/engine_types.h"

namespace quiver::engine {

void RegisterEngineTypes(TypeRegistry& registry) { (void)registry; }

}  // namespace quiver::engine
