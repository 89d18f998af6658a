#pragma once

#include <cstdint>

#include "engine/math/types.h"

namespace quiver::engine {

/// Decides which of a platform's pointers is the engine's one primary pointer and queues what
/// it does: the first finger down owns it until that finger lifts, and the mouse owns it from a
/// press to its release; while one holds it the other is not heard. Each call says whether the
/// event was the primary pointer's. The platforms only turn their events and positions into
/// these calls.
class PrimaryPointer {
  public:
    bool FingerDown(std::int64_t finger, Vec2 position);
    bool FingerMove(std::int64_t finger, Vec2 position);
    bool FingerUp(std::int64_t finger, Vec2 position);
    bool MouseDown(Vec2 position);
    bool MouseMove(Vec2 position);
    bool MouseUp(Vec2 position);

    bool fingerHeld() const { return owner_ == Owner::kFinger; }
    bool mouseHeld() const { return owner_ == Owner::kMouse; }

  private:
    enum class Owner { kNone, kMouse, kFinger };

    bool OwnedBy(std::int64_t finger) const { return fingerHeld() && finger_ == finger; }

    Owner owner_ = Owner::kNone;
    std::int64_t finger_ = 0;
};

}  // namespace quiver::engine
