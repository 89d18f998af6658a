/*
 * Turns the reader's position into error text and keeps references until the scene is complete.
 * FileScope pushes a file, and path steps go to the topmost one, so an include starts a new path
 * while its includer's path stays at the point of inclusion. Deferred references store their
 * position as text, because the steps are gone by the time BindReferences runs.
 */
#include "engine/data/scene_read_context.h"

#include "engine/core/quoted_input.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace quiver::engine {
namespace {

std::string Pointer(const std::vector<std::string>& steps) {
    if (steps.empty()) {
        return "the top level";
    }
    std::string pointer;
    for (const std::string& step : steps) {
        pointer += '/';
        pointer += step;
    }
    return pointer;
}

// Compares the address of the TypeInfo, so only the exact type matches; of several such components
// the first is taken.
Component* FindComponentOfType(const Node& node, const TypeInfo& type) {
    for (const auto& component : node.components()) {
        if (component->type() == &type) {
            return component.get();
        }
    }
    return nullptr;
}

}  // namespace

void SceneReadContext::Fail(std::string_view expected) const {
    Throw(Where(), expected, IncludedFrom());
}

void SceneReadContext::PushPath(std::string_view step) {
    // A key is outside input too: a message names at most the start of a long one.
    files_.back().steps.emplace_back(step.size() <= kMaxQuotedInput ? std::string(step)
                                                                    : QuoteInput(step));
}

void SceneReadContext::PopPath() {
    files_.back().steps.pop_back();
}

void SceneReadContext::DeferReference(std::string reference, Binder binder) {
    pending_.push_back(
        PendingReference{std::move(reference), std::move(binder), Where(), IncludedFrom()});
}

SceneReadContext::FileScope::FileScope(SceneReadContext& context, std::string label)
    : context_(context) {
    context_.files_.push_back(File{std::move(label), {}});
}

void SceneReadContext::BindReferences(const Scene& scene) {
    for (const PendingReference& pending : pending_) {
        Bind(scene, pending);
    }
    pending_.clear();
}

void SceneReadContext::Bind(const Scene& scene, const PendingReference& pending) {
    // "@/A/B#Type": the path runs from after the "@" to the "#".
    const std::string_view text = pending.reference;
    const std::size_t hash = text.find('#');
    // In "@/A/B#Type" the '#' is at 5, so 4 characters from 1 give "/A/B". Without a '#' the rest
    // of the text is the path. The reference must not be empty, as substr throws when it starts
    // past the end.
    const std::string_view path =
        text.substr(1, hash == std::string_view::npos ? text.npos : hash - 1);
    Node* node = scene.FindPath(path);
    if (node == nullptr) {
        Throw(pending.where,
              "a reference to an existing node (nothing at " + QuoteInput(path) + ")",
              pending.includedFrom);
    }
    Component* component = nullptr;
    if (hash != std::string_view::npos) {
        const std::string typeName(text.substr(hash + 1));
        const TypeInfo* type = TypeRegistry::Global().Find(typeName);
        if (type == nullptr) {
            Throw(pending.where,
                  "a registered component type after '#' (" + QuoteInput(typeName) + " is not one)",
                  pending.includedFrom);
        }
        component = FindComponentOfType(*node, *type);
        if (component == nullptr) {
            Throw(pending.where,
                  "a node at " + QuoteInput(path) + " with a component of type " + typeName,
                  pending.includedFrom);
        }
    }
    std::string expected;
    // The component is null when the reference has no '#'. The binder judges whether the target
    // fits and, if not, supplies the text for the message.
    if (!pending.binder(*node, component, expected)) {
        Throw(pending.where, expected, pending.includedFrom);
    }
}

std::string SceneReadContext::Where() const {
    if (files_.empty()) {
        return "(no file)";
    }
    return files_.back().label + ": at " + Pointer(files_.back().steps);
}

std::string SceneReadContext::IncludedFrom() const {
    std::string chain;
    // Runs from the nearest includer to the outermost file. With three files open it visits 1,
    // then 0; the topmost, 2, is left out because Where names it. With one file or none the result
    // is empty.
    for (std::size_t i = files_.size(); i-- > 1;) {
        chain += chain.empty() ? " (included from " : ", included from ";
        chain += files_[i - 1].label + " at " + Pointer(files_[i - 1].steps);
    }
    return chain.empty() ? chain : chain + ")";
}

void SceneReadContext::Throw(const std::string& where, std::string_view expected,
                             const std::string& includedFrom) {
    throw SceneError(where + ": expected " + std::string(expected) + includedFrom);
}

}  // namespace quiver::engine
