/*
 * Reads and rewrites one stored string that holds a lock character for each vehicle. Both methods
 * load it afresh and share one range check before turning the vehicle number into an index.
 */
#include "game/progression/vehicle_upgrade.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/data/prefs.h"
#include "game/common/prefs_keys.h"

namespace quiver::game {
namespace {

constexpr const char* kDefaultVehicles = "011111111111111";
constexpr std::int32_t kLocked = 1;

std::string StoredVehicles() {
    return engine::Prefs::GetString(kVehicleLockKey, kDefaultVehicles);
}

// With 15 characters, 1 to 15 pass while 0 and 16 fail. The lower bound is tested first, so a
// negative number is never cast to a huge unsigned one.
bool Covers(const std::string& vehicles, std::int32_t vno) {
    return vno >= 1 && static_cast<std::size_t>(vno) <= vehicles.size();
}

}  // namespace

std::int32_t VehicleUpgrade::LockStatus(std::int32_t vno) {
    const std::string vehicles = StoredVehicles();
    if (!Covers(vehicles, vno)) {
        return kLocked;
    }
    const char c = vehicles[static_cast<std::size_t>(vno - 1)];
    // A hand-edited string may hold anything; only a digit says what it means.
    return c >= '0' && c <= '9' ? c - '0' : kLocked;
}

void VehicleUpgrade::UnlockVehicle(std::int32_t vno) {
    std::string vehicles = StoredVehicles();
    if (Covers(vehicles, vno)) {
        vehicles[static_cast<std::size_t>(vno - 1)] = '0';
    }
    engine::Prefs::SetString(kVehicleLockKey, vehicles);
    engine::Log::Write(vehicles);
}

}  // namespace quiver::game
