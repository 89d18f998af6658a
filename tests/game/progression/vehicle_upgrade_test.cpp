/*
 * Tests the vehicle locks, which are kept in preferences as one string with a character per
 * vehicle, 0 for unlocked and 1 for locked. LockStatus reads one character and UnlockVehicle
 * rewrites, stores and logs the whole string. Vehicles are numbered from 1, so vehicle 2 is the
 * second character.
 */
#include "game/progression/vehicle_upgrade.h"

#include <gtest/gtest.h>

#include "engine/data/prefs.h"
#include "game/common/prefs_keys.h"
#include "game/level/level_fixture.h"

namespace quiver::game {
namespace {

class VehicleUpgradeTest : public quiver::testing::LevelFixture {};

// With "001" stored, vehicle 2 reads 0 and vehicle 3 reads 1. A number outside the string, or a
// character that is no digit, counts as locked.
TEST_F(VehicleUpgradeTest, LockStatusReadsTheVehiclesCharacterAsADigit) {
    const struct {
        const char* stored;  // nullptr: the first-start string
        int vno;
        int status;
    } cases[] = {
        {nullptr, 1, 0}, {nullptr, 2, 1},  {nullptr, 15, 1}, {"001", 2, 0}, {"001", 3, 1},
        {nullptr, 0, 1}, {nullptr, 16, 1}, {"0x", 2, 1},     {"", 1, 1},    {"0000", -4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.stored ? c.stored : "default") << " " << c.vno);
        engine::Prefs::OpenInMemory();
        if (c.stored != nullptr) {
            engine::Prefs::SetString(kVehicleLockKey, c.stored);
        }
        EXPECT_EQ(VehicleUpgrade::LockStatus(c.vno), c.status);
    }
}

// Numbers 0 and 16 lie outside the fifteen vehicles: the string is still stored and logged, but
// unchanged.
TEST_F(VehicleUpgradeTest, UnlockVehicleStoresAndLogsTheStringWithOnlyThatVehicleUnlocked) {
    const struct {
        int vno;
        const char* stored;
    } cases[] = {
        {2, "001111111111111"},
        {15, "011111111111110"},
        {0, "011111111111111"},
        {16, "011111111111111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vno);
        // A new store for each case; otherwise vehicle 2, unlocked first, would still be unlocked
        // in the later strings.
        engine::Prefs::OpenInMemory();
        log.lines.clear();
        VehicleUpgrade::UnlockVehicle(c.vno);
        EXPECT_EQ(engine::Prefs::GetString(kVehicleLockKey, ""), c.stored);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], c.stored);
    }
}

}  // namespace
}  // namespace quiver::game
