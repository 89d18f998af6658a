/*
 * Exposes the formation list to the type builder under the name "enems".
 */
#include "game/enemies/en_slot_master.h"

#include "engine/core/type_registry.h"

namespace quiver::game {

void EnSlotMaster::Describe(engine::TypeBuilder<EnSlotMaster>& t) {
    t.Field("enems", &EnSlotMaster::enems);
}

}  // namespace quiver::game
