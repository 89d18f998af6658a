#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>

#include "engine/core/component_pool.h"
#include "engine/core/object.h"

namespace quiver::engine {

class FrameTask;
class Node;
class Scene;
class TypeInfo;

// Enough of the reflection vocabulary for a header to declare its `Describe` and its enumeration
// names without pulling in the scene-file codecs.
template <typename T>
class TypeBuilder;
template <typename Owner>
class FieldList;
template <typename E>
struct EnumNames;

/// Behaviour attached to a node. The scene calls the hooks in this order:
///  - Awake: once, the first time the node is active in the scene;
///  - OnEnable / OnDisable: each time the component starts or stops being live (node active in
///    the scene and the component enabled);
///  - Start: once, before the first Update;
///  - Update: every tick while live.
class Component : public Object {
  public:
    Component() = default;
    /// Copies take the fields of the original, not its lifecycle state.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    // Components come from their own pool, side by side in the order they are made.
    static void* operator new(std::size_t size) { return ComponentPool::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) {
        ComponentPool::Free(memory, size);
    }
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    // The aligned, unsized global form: sized deallocation is not on by default in every compiler.
    static void operator delete(void* memory, std::size_t, std::align_val_t alignment) {
        ::operator delete(memory, alignment);
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}

    Node& node() const { return *node_; }
    Scene& scene() const;
    /// The registered type, or nullptr for a component type that was never registered.
    const TypeInfo* type() const { return type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Node active in the scene and the component enabled.
    bool IsLive() const { return live_; }

    /// Calls the method registered under `method` after `seconds` of game time.
    void Invoke(std::string_view method, float seconds);
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    /// Starts a frame task owned by this component; it stops when the node goes inactive or the
    /// component is destroyed.
    void StartTask(FrameTask task);

  private:
    friend class ComponentLists;
    friend class Node;
    friend class Scene;

    Node* node_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    std::uint64_t createdInPass_ = 0;
    // Where the component sits in its scene's update order; checked against the order before
    // use, since the order is made again after the tree changes.
    std::size_t updateSlot_ = 0;
    // The scene's lists this component belongs in, worked out when the lists first ask, and
    // how many kinds there were then.
    mutable std::uint64_t kinds_ = 0;
    mutable std::size_t kindsKnown_ = 0;
};

}  // namespace quiver::engine
