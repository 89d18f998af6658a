#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace quiver::engine {

/// Finds scene files by name or by path and loads them. A name means
/// `<scenesDir>/<Name>.json`; a text with a '/' or ending in ".json" is a path. Each loaded
/// scene's name is remembered with its file, so reloading a scene by its own name reads the same
/// file even when it came from outside the scenes folder.
class SceneLibrary {
  public:
    explicit SceneLibrary(std::filesystem::path scenesDir);

    /// The file that `nameOrFile` stands for.
    std::filesystem::path Resolve(const std::string& nameOrFile) const;
    /// A new scene, not begun; includes resolve in the folder of the file read.
    /// Throws SceneError.
    std::unique_ptr<Scene> Load(const std::string& nameOrFile);
    /// Loads through this library, which must outlive the engine that uses it.
    Engine::SceneSource Source();

  private:
    std::filesystem::path scenesDir_;
    std::map<std::string, std::filesystem::path, std::less<>> loadedFiles_;
};

}  // namespace quiver::engine
