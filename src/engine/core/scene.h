#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_system.h"
#include "engine/core/scheduler.h"

namespace quiver::engine {

/// Owns a tree of nodes under an invisible root, their per-frame order and the scheduler of
/// their delayed calls and frame tasks. "Scene order" is depth-first, parents before children,
/// components in the order they were attached.
class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Node& root() { return *root_; }
    Scheduler& scheduler() { return scheduler_; }

    /// Makes a node under `parent` (the root when nullptr), last among its children.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    /// Deep copy of `source` with its components, placed under `parent` (the source's parent when
    /// nullptr). Handles inside the copied subtree point at the copies; others keep their target.
    /// Once the scene has begun, an active copy runs its creation and activation hooks at once.
    Node* Instantiate(const Node& source, Node* parent = nullptr);
    /// Removes the node (and its subtree) or the component at the end of the tick.
    void Destroy(Node* node);
    void Destroy(Component* component);

    /// The first node active in the scene with this name, in scene order.
    Node* FindActive(std::string_view name) const;
    /// The first node with this name in scene order, active or not.
    Node* FindAny(std::string_view name) const;
    /// The node at "/A/B" (or "A/B") from the root, active or not.
    Node* FindPath(std::string_view path) const;
    /// The first live component of type T in scene order.
    template <typename T>
    T* FindComponent() const;
    /// Every component of type T on nodes active in the scene, in scene order.
    template <typename T, typename Allocator>
    void FindComponents(std::vector<T*, Allocator>& out) const;

    /// The per-scene service of type T, made on first use.
    template <typename T>
    T& System();
    template <typename T>
    T* FindSystem() const;

    /// Runs the creation hooks of all active components, then their activation hooks.
    void Begin();
    bool HasBegun() const { return begun_; }
    /// The trace sources asked while inactive too, in the order they were attached; an entry
    /// reads empty once its component is gone.
    const std::vector<Handle<Component>>& TracedWhileInactive() const {
        return tracedWhileInactive_;
    }
    /// Grows every time any node's world transform may have changed.
    std::uint64_t TransformEpoch() const { return transformEpoch_; }
    /// One tick's work, in the engine's fixed order: input-stage systems, first-frame hooks,
    /// per-frame hooks, frame tasks, delayed calls, late systems, deferred destruction.
    void Tick();

  private:
    friend class Component;
    friend class Node;

    void ActivateSubtree(Node& node);
    void DeactivateSubtree(Node& node);
    void AwakeSubtree(Node& node);
    void EnableSubtree(Node& node);
    void DisableSubtree(Node& node);
    void DeliverEnable(Component& component);
    void DeliverDisable(Component& component);
    void ComponentAttached(Component& component);
    void ComponentEnabledChanged(Component& component);
    void StartPass(Node& node);
    void UpdatePass(Node& node);
    void StepSystems(SceneSystem::Stage stage);
    void FlushDestroyed();
    std::unique_ptr<Node> CopySubtree(const Node& source,
                                      std::unordered_map<const Object*, Object*>& copies,
                                      std::vector<Component*>& components);

    template <typename T, typename Visit>
    static void ForEachActive(const Node& node, Visit& visit);
    template <typename Visit>
    static bool VisitAll(const Node& node, Visit& visit);

    std::string name_;
    std::unique_ptr<Node> root_;
    Scheduler scheduler_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
    std::vector<Handle<Node>> destroyedNodes_;
    std::vector<Handle<Component>> destroyedComponents_;
    std::vector<Handle<Component>> tracedWhileInactive_;
    bool begun_ = false;
    bool startsPending_ = false;
    std::uint64_t pass_ = 0;
    std::uint64_t transformEpoch_ = 0;
};

template <typename T, typename Visit>
void Scene::ForEachActive(const Node& node, Visit& visit) {
    for (const auto& component : node.components()) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            visit(typed);
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const Node* child = node.Child(i);
        if (child->ActiveInScene()) {
            ForEachActive<T>(*child, visit);
        }
    }
}

template <typename Visit>
bool Scene::VisitAll(const Node& node, Visit& visit) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const Node* child = node.Child(i);
        if (visit(child) || VisitAll(*child, visit)) {
            return true;
        }
    }
    return false;
}

template <typename T>
T* Scene::FindComponent() const {
    T* found = nullptr;
    auto visit = [&found](T* component) {
        if (found == nullptr && component->IsLive()) {
            found = component;
        }
    };
    ForEachActive<T>(*root_, visit);
    return found;
}

template <typename T, typename Allocator>
void Scene::FindComponents(std::vector<T*, Allocator>& out) const {
    out.clear();
    auto visit = [&out](T* component) { out.push_back(component); };
    ForEachActive<T>(*root_, visit);
}

template <typename T>
T& Scene::System() {
    if (T* existing = FindSystem<T>()) {
        return *existing;
    }
    auto system = std::make_unique<T>();
    T& ref = *system;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
    return ref;
}

template <typename T>
T* Scene::FindSystem() const {
    for (const auto& [type, system] : systems_) {
        if (type == std::type_index(typeid(T))) {
            return static_cast<T*>(system.get());
        }
    }
    return nullptr;
}

}  // namespace quiver::engine
