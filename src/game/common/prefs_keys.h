#pragma once

namespace quiver::game {

// Stored settings keys. Players' saved progress lives under these names, so they never change.
inline constexpr const char* kLevelKey = "ShootLevel";
inline constexpr const char* kCoinsKey = "RovikGameCoins";
inline constexpr const char* kKeysKey = "RovikGameKeys";
inline constexpr const char* kVibrateKey = "Rovik_Vibrate";
inline constexpr const char* kBowLockKey = "MArcheryLock";
inline constexpr const char* kBowKey = "ArBow";
inline constexpr const char* kVehicleLockKey = "RovikVehicles";

}  // namespace quiver::game
