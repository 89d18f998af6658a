#pragma once

#include "engine/core/component.h"

namespace quiver::game {

/// A level actor that a retry in place puts back to the start of the attempt. The game manager
/// resets the enemies through this, so level play needs nothing of the enemies' code.
class Replayable : public engine::Component {
  public:
    virtual void Reset() = 0;
};

}  // namespace quiver::game
