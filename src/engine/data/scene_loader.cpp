/*
 * Gives every load a fresh SceneBuilder, so node counts, parsed includes and pending references
 * never carry over from one load to the next.
 */
#include "engine/data/scene_loader.h"

#include "engine/data/scene_builder.h"

namespace quiver::engine {

SceneLoader::SceneLoader(std::filesystem::path scenesDir) : scenesDir_(std::move(scenesDir)) {}

std::unique_ptr<Scene> SceneLoader::LoadFile(const std::filesystem::path& file) const {
    return SceneBuilder(scenesDir_).BuildFile(file, file.generic_string());
}

std::unique_ptr<Scene> SceneLoader::LoadText(std::string_view text, std::string label) const {
    return SceneBuilder(scenesDir_).BuildText(text, std::move(label));
}

}  // namespace quiver::engine
