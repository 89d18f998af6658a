#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/data/scene_read_context.h"

namespace quiver::engine {

class Node;
class Scene;

/// Builds one scene from one scene file, following its includes; used once per load.
/// See SceneLoader for the format.
class SceneBuilder {
  public:
    explicit SceneBuilder(std::filesystem::path scenesDir);

    /// Reads the file at `path`, naming it `label` in messages.
    std::unique_ptr<Scene> BuildFile(const std::filesystem::path& path, std::string label);
    /// Reads `text` as a file named `label` that lies outside the scenes folder.
    std::unique_ptr<Scene> BuildText(std::string_view text, std::string label);

  private:
    std::unique_ptr<Scene> Build(const Json& document, const std::string& label);
    Json Parse(std::string_view text);
    std::string ReadFile(const std::filesystem::path& path) const;
    void CheckSize(std::size_t bytes) const;

    Node* ReadNode(const Json& json, Node* parent);
    Node* ReadPlainNode(const Json& json, Node* parent);
    Node* ReadInclude(const Json& json, Node* parent);
    Node* ReadIncludedFile(const std::string& include, Node* parent);
    /// A file named by includes, found and parsed the first time it is named in this load.
    struct IncludedFile {
        std::filesystem::path canonical;
        Json document;
    };
    const IncludedFile& FindIncludedFile(const std::string& include);
    void ReadNodeSettings(const Json& json, Node& node);
    void ReadComponents(const Json& json, Node& node);
    void ReadComponent(const Json& json, Node& node);
    void ReadChildren(const Json& json, Node& node);
    void CheckKeys(const Json& json, std::span<const std::string_view> allowed,
                   std::string_view expected);

    std::filesystem::path scenesDir_;
    SceneReadContext context_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::filesystem::path> openFiles_;  // for spotting an include of itself
    // Levels name the same prefab hundreds of times; each is read once a load.
    std::map<std::string, IncludedFile, std::less<>> includedFiles_;
    int nodeDepth_ = 0;
    std::size_t nodeCount_ = 0;  // after includes, which may repeat a file many times
};

}  // namespace quiver::engine
