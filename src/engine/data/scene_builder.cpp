/*
 * Turns scene JSON into a Scene by recursive descent. BuildFile and BuildText open a file scope,
 * parse the text and pass the document to Build, which creates the scene and sends each top-level
 * node to ReadNode. That method branches to a plain node, whose children recurse, or to an
 * include, whose document comes back through ReadNode under the same parent. The descent shares
 * context_ for error positions, scene_ as its target, and counters and a list of open files for
 * limits and cycles. References are bound after the last node. A failure throws out with those
 * members half-way, so one builder serves one load.
 */
#include "engine/data/scene_builder.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "engine/core/quoted_input.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/data/json_parse_path.h"
#include "engine/data/scene_limits.h"

namespace quiver::engine {
namespace {

constexpr std::array<std::string_view, 2> kSceneKeys{"scene", "nodes"};
constexpr std::array<std::string_view, 8> kNodeKeys{"name",  "active",     "position", "rotation",
                                                    "scale", "components", "children", "include"};
// "components" and "children" are left out on purpose: the included file supplies them, and an
// include that also lists its own is rejected by CheckKeys instead of being merged.
constexpr std::array<std::string_view, 6> kIncludeKeys{"include",  "name",     "active",
                                                       "position", "rotation", "scale"};
constexpr const char* kDefaultNodeName = "Node";

/// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is for people.
std::string_view WithoutExceptionTag(std::string_view what) {
    // For "[json.exception.parse_error.101] parse error" the "] " is found at 31, so the text from
    // 33 on is kept. A message without such a tag comes back whole. The result is a view into
    // `what` and must not outlive it.
    const std::size_t tagEnd = what.find("] ");
    return what.starts_with('[') && tagEnd != std::string_view::npos ? what.substr(tagEnd + 2)
                                                                     : what;
}

// Only the last extension goes: "levels/Arena.json" gives "Arena", and "Arena.v2.json" gives
// "Arena.v2".
std::string StemOf(const std::string& label) {
    return std::filesystem::path(label).stem().string();
}

}  // namespace

SceneBuilder::SceneBuilder(std::filesystem::path scenesDir) : scenesDir_(std::move(scenesDir)) {}

std::unique_ptr<Scene> SceneBuilder::BuildFile(const std::filesystem::path& path,
                                               std::string label) {
    SceneReadContext::FileScope file(context_, label);
    // The scene file counts as open from the start, so an include that leads back to it is caught
    // as well. The canonical form makes different spellings of one path compare equal.
    openFiles_.push_back(std::filesystem::weakly_canonical(path));
    return Build(Parse(ReadFile(path)), label);
}

std::unique_ptr<Scene> SceneBuilder::BuildText(std::string_view text, std::string label) {
    SceneReadContext::FileScope file(context_, label);
    // Text from memory does not pass through ReadFile, which checks the size of files, so the
    // limit is applied here before parsing.
    CheckSize(text.size());
    return Build(Parse(text), label);
}

std::unique_ptr<Scene> SceneBuilder::Build(const Json& document, const std::string& label) {
    if (!document.is_object()) {
        context_.Fail("an object with \"nodes\"");
    }
    CheckKeys(document, kSceneKeys, "a top-level key \"scene\" or \"nodes\"");
    std::string name = StemOf(label);
    if (auto it = document.find("scene"); it != document.end()) {
        PathStep step(context_, "scene");
        FieldCodec<std::string>::Read(*it, name, context_);
        if (name.empty()) {
            context_.Fail("a scene name that is not empty");
        }
    }
    scene_ = std::make_unique<Scene>(std::move(name));
    if (auto it = document.find("nodes"); it != document.end()) {
        PathStep step(context_, "nodes");
        if (!it->is_array()) {
            context_.Fail("an array of nodes");
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            PathStep index(context_, std::to_string(i));
            ReadNode((*it)[i], nullptr);
        }
    }
    // References may point anywhere, includes too, so they wait for the whole tree.
    context_.BindReferences(*scene_);
    // scene_ is a member, so returning it needs an explicit move; the builder holds no scene
    // afterwards.
    return std::move(scene_);
}

Json SceneBuilder::Parse(std::string_view text) {
    JsonParsePath position;
    // Copying and walking a value recurse, so a file nested thousands deep must stop here.
    const Json::parser_callback_t follow = [this, &position](int depth, Json::parse_event_t event,
                                                             const Json& parsed) {
        // Throwing from the callback stops the parser in the middle of the text. The steps
        // gathered in `position` are not in context_ at this point, so the message gives the path
        // at which Parse was called.
        if (depth > SceneLimits::kMaxDepth) {
            context_.Fail(fmt::format("JSON nested at most {} deep", SceneLimits::kMaxDepth));
        }
        position.Follow(event, parsed);
        // A callback that returns false makes nlohmann drop the value, so true is needed to keep
        // the document whole.
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), follow);
    } catch (const Json::exception& error) {
        // Syntax errors and numbers too large for a double alike; the file's scope drops the
        // steps with the file.
        for (const std::string& step : position.Steps()) {
            context_.PushPath(step);
        }
        context_.Fail("valid JSON (" + std::string(WithoutExceptionTag(error.what())) + ")");
    }
}

std::string SceneBuilder::ReadFile(const std::filesystem::path& path) const {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        context_.Fail("a readable scene file (cannot open " + path.string() + ")");
    }
    // A device, a pipe or a folder would never end, block or read as nothing.
    if (!std::filesystem::is_regular_file(status)) {
        context_.Fail("a regular scene file (" + path.string() + " is not a plain file)");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        context_.Fail("a readable scene file (cannot open " + path.string() + ")");
    }
    // Read in chunks and stop once past the limit, even for a file that grows while read.
    std::string text;
    std::array<char, 1 << 16> chunk;
    // The last read usually comes up short and sets the fail state, yet its bytes count, hence the
    // gcount test. A file of 100000 bytes gives 65536, then 34464, then a read of nothing that
    // ends the loop.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        CheckSize(text.size());
    }
    return text;
}

void SceneBuilder::CheckSize(std::size_t bytes) const {
    // Exactly the limit passes. As ReadFile checks after each chunk, its text exceeds the limit by
    // at most one chunk before the load fails.
    if (bytes > SceneLimits::kMaxFileBytes) {
        context_.Fail(fmt::format("a scene file of at most {} bytes", SceneLimits::kMaxFileBytes));
    }
}

Node* SceneBuilder::ReadNode(const Json& json, Node* parent) {
    if (!json.is_object()) {
        context_.Fail("a node object");
    }
    // A failure anywhere below abandons the whole load, so only success needs to step back.
    if (++nodeDepth_ > SceneLimits::kMaxDepth) {
        context_.Fail(
            fmt::format("nodes nested at most {} deep, includes counted", SceneLimits::kMaxDepth));
    }
    // The mere presence of "include" decides the branch, and each branch then checks the keys
    // against its own list.
    Node* node = json.contains("include") ? ReadInclude(json, parent) : ReadPlainNode(json, parent);
    --nodeDepth_;
    return node;
}

Node* SceneBuilder::ReadPlainNode(const Json& json, Node* parent) {
    CheckKeys(json, kNodeKeys,
              "a node key (name, active, position, rotation, scale, components, children or "
              "include)");
    // Counting happens here and not in ReadNode, so an include adds nothing itself; the plain node
    // it ends in is counted, once for each time the file is included.
    if (++nodeCount_ > SceneLimits::kMaxNodes) {
        context_.Fail(
            fmt::format("a scene of at most {} nodes, includes expanded", SceneLimits::kMaxNodes));
    }
    // The node exists in the scene before its children are read, because ReadChildren passes it on
    // as their parent.
    Node* node = scene_->CreateNode(kDefaultNodeName, parent);
    ReadNodeSettings(json, *node);
    ReadComponents(json, *node);
    ReadChildren(json, *node);
    return node;
}

Node* SceneBuilder::ReadInclude(const Json& json, Node* parent) {
    CheckKeys(json, kIncludeKeys,
              "an include with overrides of name, active, position, rotation or scale only");
    Node* node = nullptr;
    {
        // This step stays on the path while the included file is read, so errors inside that file
        // can name the spot that included it. It ends before the overrides are read, which puts a
        // bad name at ".../name" and not ".../include/name".
        PathStep step(context_, "include");
        std::string include;
        FieldCodec<std::string>::Read(json["include"], include, context_);
        node = ReadIncludedFile(include, parent);
    }
    // Overrides come after the included node has its own settings, so they win. With nested
    // includes the outermost file is applied last and has the final word.
    ReadNodeSettings(json, *node);
    return node;
}

Node* SceneBuilder::ReadIncludedFile(const std::string& include, Node* parent) {
    // The reference stays valid while nested includes add entries to the map, since inserting into
    // a std::map moves no existing element.
    const IncludedFile& file = FindIncludedFile(include);
    // Only files still being read count. Two sibling nodes may include the same file, because the
    // first has been popped by the time the second is read.
    if (std::find(openFiles_.begin(), openFiles_.end(), file.canonical) != openFiles_.end()) {
        context_.Fail("an include that does not lead back into itself (" + QuoteInput(include) +
                      " is already being read)");
    }
    // A failure anywhere below abandons the whole load, so only success needs to pop.
    openFiles_.push_back(file.canonical);
    // Opened after the checks above, so a missing file or a cycle is reported at the "include" key
    // of the including file, and only faults in the content name the included one.
    SceneReadContext::FileScope scope(context_, include);
    // An included file holds one node object, which may itself be an include.
    Node* node = ReadNode(file.document, parent);
    openFiles_.pop_back();
    return node;
}

const SceneBuilder::IncludedFile& SceneBuilder::FindIncludedFile(const std::string& include) {
    // The key is the include text as written. Two spellings of one file are parsed separately, but
    // share a canonical path, which is what the cycle check compares.
    if (const auto found = includedFiles_.find(include); found != includedFiles_.end()) {
        return found->second;
    }
    const std::filesystem::path path = scenesDir_ / include;
    std::error_code ignored;
    // With an error_code the query returns false instead of throwing, so a failed lookup ends in
    // the same message as a missing file.
    if (include.empty() || !std::filesystem::is_regular_file(path, ignored)) {
        context_.Fail("an existing scene file (" + QuoteInput(include) + " is not in " +
                      scenesDir_.string() + ")");
    }
    IncludedFile file{std::filesystem::weakly_canonical(path), Json()};
    {
        // Parsing gets a scope of its own so that a syntax error names the included file.
        // ReadIncludedFile opens another for building, which also covers the later uses that find
        // the document already parsed.
        SceneReadContext::FileScope scope(context_, include);
        file.document = Parse(ReadFile(path));
    }
    return includedFiles_.emplace(include, std::move(file)).first->second;
}

// A key that is absent leaves the node untouched. This lets the same method fill a new node and
// apply the overrides of an include, which change only what they mention.
void SceneBuilder::ReadNodeSettings(const Json& json, Node& node) {
    if (auto it = json.find("name"); it != json.end()) {
        PathStep step(context_, "name");
        std::string name;
        FieldCodec<std::string>::Read(*it, name, context_);
        node.SetName(std::move(name));
    }
    if (auto it = json.find("active"); it != json.end()) {
        PathStep step(context_, "active");
        bool active = true;
        FieldCodec<bool>::Read(*it, active, context_);
        node.SetActive(active);
    }
    Vec3 value{0.0f};
    if (auto it = json.find("position"); it != json.end()) {
        PathStep step(context_, "position");
        FieldCodec<Vec3>::Read(*it, value, context_);
        node.SetLocalPosition(value);
    }
    if (auto it = json.find("rotation"); it != json.end()) {
        PathStep step(context_, "rotation");
        FieldCodec<Vec3>::Read(*it, value, context_);
        node.SetLocalEuler(value);
    }
    if (auto it = json.find("scale"); it != json.end()) {
        PathStep step(context_, "scale");
        FieldCodec<Vec3>::Read(*it, value, context_);
        node.SetLocalScale(value);
    }
}

void SceneBuilder::ReadComponents(const Json& json, Node& node) {
    auto it = json.find("components");
    if (it == json.end()) {
        return;
    }
    PathStep step(context_, "components");
    if (!it->is_array()) {
        context_.Fail("an array of components");
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        PathStep index(context_, std::to_string(i));
        ReadComponent((*it)[i], node);
    }
}

void SceneBuilder::ReadComponent(const Json& json, Node& node) {
    if (!json.is_object()) {
        context_.Fail("a component object {\"type\": \"Name\", field: value, ...}");
    }
    auto typeIt = json.find("type");
    if (typeIt == json.end()) {
        context_.Fail("a \"type\" naming the component's type");
    }
    const TypeInfo* type = nullptr;
    {
        // The step is confined to this block so that errors in the component's other fields are
        // not reported under "type".
        PathStep step(context_, "type");
        std::string typeName;
        FieldCodec<std::string>::Read(*typeIt, typeName, context_);
        type = TypeRegistry::Global().Find(typeName);
        if (type == nullptr) {
            context_.Fail("a registered component type (" + QuoteInput(typeName) + " is not one)");
        }
    }
    // "enabled" is the component's own flag, unless its type declares a field of that name.
    bool enabled = true;
    // The JSON is copied only when "enabled" has to be taken out; otherwise the fields are read
    // from the original. The copy is declared out here because `fields` may point at it until
    // ReadObject is done.
    const Json* fields = &json;
    Json withoutEnabled;
    if (auto it = json.find("enabled");
        it != json.end() && type->fields().Find("enabled") == nullptr) {
        PathStep step(context_, "enabled");
        FieldCodec<bool>::Read(*it, enabled, context_);
        withoutEnabled = json;
        withoutEnabled.erase("enabled");
        fields = &withoutEnabled;
    }
    std::unique_ptr<Component> component = type->Create();
    // All fields are read before the node takes the component, so a bad field throws while the
    // component is still owned here and is freed on the way out.
    type->fields().ReadObject(*component, *fields, context_, "type");
    // The scene has not begun, so attaching and disabling run no hooks.
    Component* attached = node.AttachComponent(std::move(component));
    attached->SetEnabled(enabled);
}

void SceneBuilder::ReadChildren(const Json& json, Node& node) {
    auto it = json.find("children");
    if (it == json.end()) {
        return;
    }
    PathStep step(context_, "children");
    if (!it->is_array()) {
        context_.Fail("an array of nodes");
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        PathStep index(context_, std::to_string(i));
        ReadNode((*it)[i], &node);
    }
}

// Unknown keys are an error, not ignored, so a misspelt "postion" is reported instead of leaving
// the node at its default place. The key is pushed as a step to make the message point at it.
void SceneBuilder::CheckKeys(const Json& json, std::span<const std::string_view> allowed,
                             std::string_view expected) {
    for (const auto& [key, value] : json.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            PathStep step(context_, key);
            context_.Fail(expected);
        }
    }
}

}  // namespace quiver::engine
