#pragma once

#include "engine/core/component.h"
#include "engine/core/trace_source.h"

namespace quiver::game {

/// The bow the archer carries in play: the one chosen in the garage. Only its look changes.
class CarriedBow : public engine::Component, public engine::TraceSource {
  public:
    static void Describe(engine::TypeBuilder<CarriedBow>&) {}

    void Awake() override;

    /// Adds `bows` (the lock string) and `currentbow` to the trace.
    void WriteTrace(nlohmann::json& tick) const override;
};

}  // namespace quiver::game
