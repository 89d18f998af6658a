#pragma once

#include "engine/core/primary_pointer.h"
#include "engine/math/types.h"

union SDL_Event;

namespace quiver::engine {

class SdlWindow;

/// Turns the left mouse button and the first finger into the engine's one primary pointer.
/// Positions go from SDL's top-left window points to bottom-left drawable pixels.
class SdlPointerInput {
  public:
    /// Queues what `event` means for the pointer, if anything.
    void Handle(const SDL_Event& event, const SdlWindow& window);

  private:
    void HandleMouse(const SDL_Event& event, const SdlWindow& window);
    void HandleFinger(const SDL_Event& event, const SdlWindow& window);
    /// A window position in points (x right, y down) as drawable pixels from the bottom-left.
    static Vec2 ToScreen(float x, float y, const SdlWindow& window);

    PrimaryPointer pointer_;
};

}  // namespace quiver::engine
