#pragma once

#include "engine/core/component.h"

namespace quiver::game {

/// One of the garage's bows, built under its node when it first wakes.
class BowModel : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<BowModel>& t);

    void Awake() override;

    int style = 0;
};

}  // namespace quiver::game
