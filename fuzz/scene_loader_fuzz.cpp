#include <string_view>

#include "engine/core/type_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/engine_types.h"
#include "fuzz_targets.h"
#include "game/game_types.h"

namespace quiver::fuzz {

int FuzzSceneLoader(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        game::RegisterGameTypes(engine::TypeRegistry::Global());
        return true;
    }();
    (void)registered;
    // Includes resolve against the shipped scenes, so fuzzed files can pull in real prefabs.
    const engine::SceneLoader loader(std::string(QUIVER_ASSETS_DIR) + "/scenes");
    try {
        loader.LoadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const engine::SceneError&) {
        // A refused file is the expected answer to most inputs.
    }
    return 0;
}

}  // namespace quiver::fuzz
