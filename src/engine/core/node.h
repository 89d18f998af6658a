#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/types.h"

namespace quiver::engine {

class Component;
class Scene;

/// A positioned object of a scene: a name, an active flag, a parent, ordered children and the
/// components attached. Nodes are made and owned by their Scene; the world transform is cached
/// and recomputed only after a change above or at this node.
class Node : public Object {
  public:
    Node(Scene& scene, std::string name);
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Identity and hierarchy -------------------------------------------------------------------
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return *scene_; }
    /// The parent node; nullptr for a node at the top of the scene.
    Node* parent() const {
        return parent_ != nullptr && parent_->parent_ != nullptr ? parent_ : nullptr;
    }
    std::size_t ChildCount() const { return children_.size(); }
    Node* Child(std::size_t index) const;
    /// Position of this node among its parent's children.
    std::size_t SiblingIndex() const;
    /// The descendant at a relative path "a/b/c" (any active state), or nullptr.
    Node* FindChild(std::string_view path) const;
    /// The path from the scene root, "/A/B".
    std::string Path() const;
    bool IsDescendantOf(const Node* ancestor) const;
    /// Moves this node under `newParent` (the scene root when nullptr), last among its children.
    void SetParent(Node* newParent, bool keepWorldTransform = true);

    // Active state ----------------------------------------------------------------------------
    bool ActiveSelf() const { return activeSelf_; }
    /// True when this node's own flag and all its ancestors' are set.
    bool ActiveInScene() const { return activeInScene_; }
    /// Runs the activation or deactivation hooks of the subtree when its state in the scene
    /// changes.
    void SetActive(bool active);

    // Transform -------------------------------------------------------------------------------
    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    Vec3 LocalEuler() const;
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalEuler(const Vec3& degrees);
    void SetLocalScale(const Vec3& scale);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 Euler() const;
    /// The world scale, ignoring any skew from rotated parents.
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetEuler(const Vec3& degrees);

    const Mat4& LocalToWorld() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 Forward() const;
    Vec3 Up() const;
    Vec3 Right() const;
    /// Grows every time this node's world transform may have changed.
    std::uint64_t TransformStamp() const { return transformStamp_; }

    // Components ------------------------------------------------------------------------------
    template <typename T>
    T* AddComponent();
    /// Attaches an already made component; the node takes ownership.
    Component* AttachComponent(std::unique_ptr<Component> component);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;

    Node* AppendChild(std::unique_ptr<Node> child);
    std::unique_ptr<Node> DetachChild(Node* child);
    void MarkTransformDirty();
    void UpdateWorld() const;
    /// Recomputes activeInScene_ for the subtree and delivers the hooks of what changed.
    void RefreshActiveInScene();
    void SetSubtreeActiveFlags(bool parentActive);

    Scene* scene_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInScene_ = false;

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};

    mutable bool worldDirty_ = true;
    mutable Mat4 localToWorld_{1.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t transformStamp_ = 0;
};

}  // namespace quiver::engine

#include "engine/core/component.h"

namespace quiver::engine {

template <typename T>
T* Node::AddComponent() {
    return static_cast<T*>(AttachComponent(std::make_unique<T>()));
}

template <typename T>
T* Node::GetComponent() const {
    for (const auto& component : components_) {
        if constexpr (std::is_final_v<T>) {
            // A type nothing derives from is matched by its type alone, without a cast's walk
            // through the class tree.
            const Component& held = *component;
            if (typeid(held) == typeid(T)) {
                return static_cast<T*>(component.get());
            }
        } else if (auto* typed = dynamic_cast<T*>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <typename T>
T* Node::GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace quiver::engine
