#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/component_lists.h"
#include "engine/core/node.h"
#include "engine/core/scene_system.h"
#include "engine/core/scheduler.h"
#include "engine/core/world_inverse.h"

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
    /// Every component of type T on nodes active in the scene, in scene order. Reads the
    /// scene's list of that kind: no search of the scene unless the list changed since.
    template <typename T, typename Allocator>
    void FindComponents(std::vector<T*, Allocator>& out) const;
    /// Every component that is a trace source, anywhere in the scene, in scene order.
    const std::vector<Component*>& TraceSources() const;

    /// The per-scene service of type T, made on first use.
    template <typename T>
    T& System();
    template <typename T>
    T* FindSystem() const;

    /// Runs the creation hooks of all active components, then their activation hooks.
    void Begin();
    bool HasBegun() const { return begun_; }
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
    /// `node` joined or left the tree, or moved in it.
    void SubtreeMoved(const Node& node);
    void ComponentEnabledChanged(Component& component);
    void StartPass(Node& node);
    void UpdatePass();
    void MakeUpdateOrder();
    /// Marks `component` due or not in the update order, after it went live, stopped being
    /// live or started.
    void RefreshDue(const Component& component);
    void MakeDueSlots();
    /// The per-frame call of every due component from `first` on in the update order.
    void UpdateDueFrom(std::size_t first);
    void CollectUpdaters(const Node& node);
    /// Puts the updaters of `placed`, just made its parent's last child, into an update order
    /// that was in step with the tree before it came.
    void SpliceUpdaters(const Node& placed);
    /// Whether `node` comes after the whole subtree under `top` in scene order.
    static bool IsPastSubtree(const Node& node, const Node& top);
    static std::size_t DepthOf(const Node& node);
    void StepSystems(SceneSystem::Stage stage);
    void FlushDestroyed();
    std::unique_ptr<Node> CopySubtree(const Node& source,
                                      std::unordered_map<const Object*, Object*>& copies,
                                      std::vector<Component*>& components);

    /// The number of the list of components of type T, registered while the program starts.
    template <typename T>
    struct Kind {
        static bool Matches(const Component& component) {
            return dynamic_cast<const T*>(&component) != nullptr;
        }
        static inline const std::size_t number = ComponentLists::Register(&Matches);
    };
    template <typename T>
    static T* As(Component* component) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(component);
        } else {
            return dynamic_cast<T*>(component);
        }
    }
    template <typename T>
    const std::vector<Component*>& ListOf() const {
        return lists_.Of(Kind<std::remove_const_t<T>>::number, *root_);
    }
    template <typename Visit>
    static bool VisitAll(const Node& node, Visit& visit);
    static const Node* FindActiveUnder(const Node& node, std::string_view name);

    std::string name_;
    std::unique_ptr<Node> root_;
    Scheduler scheduler_;
    /// One address per system type: telling systems apart compares pointers, not type names.
    template <typename T>
    struct SystemTag {
        static constexpr char tag = 0;
    };
    std::vector<std::pair<const void*, std::unique_ptr<SceneSystem>>> systems_;
    std::vector<Handle<Node>> destroyedNodes_;
    std::vector<Handle<Component>> destroyedComponents_;
    mutable ComponentLists lists_;
    /// A component of the update order and whether it is due its per-frame call (live and
    /// started), kept beside it so the pass reads only the components it calls.
    struct Updater {
        Component* component;
        bool due;
    };
    // Every component that may have per-frame work, in scene order; made again at the start of
    // the update pass after the tree changed, never during it.
    std::vector<Updater> updateOrder_;
    // The places in the update order of the components due their call, so a pass calls them
    // without testing the others; made again before a pass after any of them changed.
    std::vector<std::size_t> dueSlots_;
    bool dueSlotsStale_ = true;
    bool updateOrderStale_ = true;
    // Set while the update pass walks the order, which must then stay as it is.
    bool inUpdatePass_ = false;
    bool begun_ = false;
    bool startsPending_ = false;
    std::uint64_t pass_ = 0;
    std::uint64_t transformEpoch_ = 0;
    WorldInverse parentInverse_;
};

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
    for (Component* component : ListOf<T>()) {
        if (component->IsLive()) {
            return As<T>(component);
        }
    }
    return nullptr;
}

template <typename T, typename Allocator>
void Scene::FindComponents(std::vector<T*, Allocator>& out) const {
    out.clear();
    for (Component* component : ListOf<T>()) {
        if (component->node().ActiveInScene()) {
            out.push_back(As<T>(component));
        }
    }
}

template <typename T>
T& Scene::System() {
    if (T* existing = FindSystem<T>()) {
        return *existing;
    }
    auto system = std::make_unique<T>();
    T& ref = *system;
    systems_.emplace_back(&SystemTag<T>::tag, std::move(system));
    return ref;
}

template <typename T>
T* Scene::FindSystem() const {
    for (const auto& [type, system] : systems_) {
        if (type == &SystemTag<T>::tag) {
            return static_cast<T*>(system.get());
        }
    }
    return nullptr;
}

}  // namespace quiver::engine
