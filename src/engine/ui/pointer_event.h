#pragma once

#include "engine/math/types.h"

namespace quiver::engine {

/// What a UI handler learns of the pointer. Positions are screen pixels, origin bottom-left.
struct PointerEvent {
    Vec2 pressPosition{0.0f};  // where this press went down
    Vec2 position{0.0f};       // where the pointer is now
    Vec2 delta{0.0f};          // movement since the previous event of this press
};

}  // namespace quiver::engine
