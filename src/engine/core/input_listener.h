#pragma once

#include "engine/math/types.h"

namespace quiver::engine {

/// Hears everything the platform feeds to Input, as it is fed: a session recorder keeps it so
/// that a run can be played again exactly.
class InputListener {
  public:
    virtual ~InputListener() = default;
    virtual void PointerDown(Vec2 position) = 0;
    virtual void PointerMoved(Vec2 position) = 0;
    virtual void PointerUp(Vec2 position) = 0;
    virtual void ScreenSizeSet(int width, int height) = 0;
};

}  // namespace quiver::engine
