/*
 * Builds the bow chosen in the garage under its own node on waking, unless the node already has
 * children, and traces the stored choice.
 */
#include "game/progression/carried_bow.h"

#include "engine/core/node.h"
#include "engine/core/type_registry.h"
#include "game/progression/bow_shape.h"
#include "game/progression/garage_manager.h"

namespace quiver::game {

void CarriedBow::Awake() {
    if (node().ChildCount() == 0) {
        BuildBow(node(), GarageManager::currentbow());
    }
}

void CarriedBow::WriteTrace(engine::TraceLine& tick) const {
    GarageManager::TraceStoredBow(tick, tracedBows_);
}

}  // namespace quiver::game
