#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/trace_source.h"
#include "game/progression/garage_manager.h"

namespace quiver::game {

/// The bow the archer carries in play: the one chosen in the garage. Only its look changes.
class CarriedBow : public engine::Component, public engine::TraceSource {
  public:
    static void Describe(engine::TypeBuilder<CarriedBow>&) {}

    void Awake() override;

    /// Adds `bows` (the lock string) and `currentbow` to the trace.
    void WriteTrace(engine::TraceLine& tick) const override;

  private:
    /// Room the trace reads the lock string into, kept so a tick's trace allocates nothing.
    mutable std::string tracedBows_ = std::string(GarageManager::kLockLength, '0');
};

}  // namespace quiver::game
