#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/enemies/en_slot.h"

namespace quiver::game {

/// The formations of one level layout. Only the master of the active layout is found, so the
/// layouts not chosen bring no enemies.
class EnSlotMaster : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<EnSlotMaster>& t);

    std::vector<EnSlot> enems;
};

}  // namespace quiver::game
