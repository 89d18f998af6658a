#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace quiver::game {

/// The stored lock string of numbered vehicles (1 to 15): "0" unlocked, "1" locked, vehicle n at
/// character n - 1. Vehicle 1 starts unlocked.
class VehicleUpgrade : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<VehicleUpgrade>&) {}

    /// 0 when vehicle `vno` is unlocked, 1 when locked. A vehicle the string does not cover,
    /// or a character that is not a digit, reads as locked.
    static std::int32_t LockStatus(std::int32_t vno);
    /// Stores the string with vehicle `vno` unlocked and logs it; any other `vno` stores it
    /// unchanged.
    static void UnlockVehicle(std::int32_t vno);
};

}  // namespace quiver::game
