/*
 * Maps a scene name or path to a file and loads it through a SceneLoader rooted in that file's
 * folder. Each successful Load updates the names that later Resolve calls consult.
 */
#include "engine/data/scene_library.h"

#include "engine/data/scene_loader.h"

namespace quiver::engine {

SceneLibrary::SceneLibrary(std::filesystem::path scenesDir) : scenesDir_(std::move(scenesDir)) {}

std::filesystem::path SceneLibrary::Resolve(const std::string& nameOrFile) const {
    if (nameOrFile.find('/') != std::string::npos || nameOrFile.ends_with(".json")) {
        return nameOrFile;
    }
    if (auto it = loadedFiles_.find(nameOrFile); it != loadedFiles_.end()) {
        return it->second;
    }
    return scenesDir_ / (nameOrFile + ".json");
}

std::unique_ptr<Scene> SceneLibrary::Load(const std::string& nameOrFile) {
    const std::filesystem::path file = Resolve(nameOrFile);
    std::unique_ptr<Scene> scene = SceneLoader(file.parent_path()).LoadFile(file);
    // Recorded only after loading succeeds, under the name the scene itself carries; a later scene
    // of the same name replaces the entry.
    loadedFiles_[scene->name()] = file;
    return scene;
}

Engine::SceneSource SceneLibrary::Source() {
    return [this](const std::string& name) { return Load(name); };
}

}  // namespace quiver::engine
