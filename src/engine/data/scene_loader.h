#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/field_codec.h"
#include "engine/core/scene.h"

namespace quiver::engine {

/// Reads scene files into scenes that have not begun (the Engine begins them).
///
/// A scene file is `{"scene": "Name", "nodes": [node, ...]}`; "scene" defaults to the file's
/// stem. A node is an object with
///   "name" (text, default "Node"), "active" (default true), "position", "rotation" (Euler
///   degrees), "scale" (arrays of 3 numbers), "components" and "children" (arrays).
/// A component is `{"type": "Name", field: value, ...}` with an optional "enabled": false
/// (unless the type declares a field named "enabled", which then takes the value).
/// A node may instead be `{"include": "prefabs/x.json", ...}`: the file at that path, relative
/// to the scenes folder, holds one node object (itself possibly an include) that is built in
/// place; beside "include" only "name", "active", "position", "rotation" and "scale" may be
/// given, and they override the included node's own.
/// Values "@/A/B" and "@/A/B#Type" name nodes and components by path from the scene root;
/// they are bound once the whole scene exists.
/// Any fault throws one SceneError naming the file, the JSON path and what was expected.
class SceneLoader {
  public:
    /// `scenesDir` is the folder includes are relative to.
    explicit SceneLoader(std::filesystem::path scenesDir);

    /// Loads the scene file at `file`.
    std::unique_ptr<Scene> LoadFile(const std::filesystem::path& file) const;
    /// Loads `text` as though read from a file named `label`.
    std::unique_ptr<Scene> LoadText(std::string_view text, std::string label) const;

  private:
    std::filesystem::path scenesDir_;
};

}  // namespace quiver::engine
