#pragma once

#include "engine/core/component.h"

namespace quiver::game {

/// Turns a bow model one degree a frame about its own vertical axis, for the garage's display.
class BowRotator : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<BowRotator>&) {}

    void Update() override;
};

}  // namespace quiver::game
