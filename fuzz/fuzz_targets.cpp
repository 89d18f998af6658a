/*
 * Lists the fuzz targets in one table; the returned span stays valid because the array has static
 * storage.
 */
#include "fuzz_targets.h"

#include <array>

namespace quiver::fuzz {

std::span<const FuzzTarget> FuzzTargets() {
    static constexpr std::array kTargets{
        FuzzTarget{"scene_loader", &FuzzSceneLoader},
        FuzzTarget{"input_script", &FuzzInputScript},
        FuzzTarget{"prefs", &FuzzPrefs},
    };
    return kTargets;
}

}  // namespace quiver::fuzz
