/*
 * Implements the scene tree: each node owns its children and components and caches its world
 * transform. Changes travel down, as setters mark the subtree dirty, while reads travel up, as
 * UpdateWorld first brings the parents up to date and then multiplies the local transform in.
 * Moves and active changes are reported to the Scene, which also holds the inverse parent
 * transforms that the world setters use.
 */
#include "engine/core/node.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/math/rotation.h"

namespace quiver::engine {

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() = default;

Node* Node::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::size_t Node::SiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

// Walks one segment at a time and takes the first child of that name, without backtracking: if two
// children are called "a", only the first is searched for "a/b". Empty segments are skipped, so
// "/a//b" equals "a/b", and an empty path gives this node itself.
Node* Node::FindChild(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) {
            continue;
        }
        const Node* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == segment) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<Node*>(current);
}

std::string Node::Path() const {
    if (parent_ == nullptr) {
        return "";
    }
    return parent_->Path() + "/" + name_;
}

bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* node = parent_; node != nullptr; node = node->parent_) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

void Node::SetParent(Node* newParent, bool keepWorldTransform) {
    Node* target = newParent != nullptr ? newParent : &scene_->root();
    // A move under itself or a descendant would make a cycle, so it is ignored. A node without a
    // parent has no owner to be detached from. Naming the current parent also does nothing, so it
    // does not move the node to the last place.
    if (target == parent_ || target == this || target->IsDescendantOf(this) || parent_ == nullptr) {
        return;
    }
    // Read before the move, because afterwards the same calls would compute from the new parent.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();
    target->AppendChild(parent_->DetachChild(this));
    if (keepWorldTransform) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = target->LossyScale();
        // Local scale is world scale over parent scale, so 6 under a parent of 2 becomes 3. For a
        // parent scale of zero the world value is kept, which avoids dividing by zero.
        const auto safeDivide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({safeDivide(worldScale.x, parentScale.x),
                       safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)});
    }
    MarkTransformDirty();
    // Has to follow the move, as it reads the new parent's state: an active node put under an
    // inactive one is deactivated here.
    RefreshActiveInScene();
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActiveInScene();
}

void Node::RefreshActiveInScene() {
    // A node being built outside the tree (a copy in the making) is never active.
    const bool parentActive =
        parent_ != nullptr ? parent_->activeInScene_ : this == &scene_->root();
    const bool nowActive = activeSelf_ && parentActive;
    // Hooks run only on a real change: setting the flag of a node below an inactive parent stops
    // here.
    if (nowActive == activeInScene_) {
        return;
    }
    if (nowActive) {
        scene_->ActivateSubtree(*this);
    } else {
        scene_->DeactivateSubtree(*this);
    }
}

// Writes flags only and runs no hooks. The node's own flag is settled before its children, which
// take it as their parent state.
void Node::SetSubtreeActiveFlags(bool parentActive) {
    activeInScene_ = activeSelf_ && parentActive;
    for (auto& child : children_) {
        child->SetSubtreeActiveFlags(activeInScene_);
    }
}

// -- Transform ----------------------------------------------------------------------------------

Vec3 Node::LocalEuler() const {
    return QuatToEuler(localRotation_);
}

void Node::SetLocalPosition(const Vec3& position) {
    localPosition_ = position;
    MarkTransformDirty();
}

void Node::SetLocalRotation(const Quat& rotation) {
    // Kept at unit length, since the matrix and the world rotation are both built from it and
    // would otherwise pick up the error.
    localRotation_ = glm::normalize(rotation);
    MarkTransformDirty();
}

void Node::SetLocalEuler(const Vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

void Node::SetLocalScale(const Vec3& scale) {
    localScale_ = scale;
    MarkTransformDirty();
}

Vec3 Node::Position() const {
    UpdateWorld();
    return Vec3(localToWorld_[3]);
}

Quat Node::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vec3 Node::Euler() const {
    return QuatToEuler(Rotation());
}

// Multiplies the local scales axis by axis up to the root, leaving rotations out, so it needs no
// cached matrix.
Vec3 Node::LossyScale() const {
    if (parent_ == nullptr) {
        return localScale_;
    }
    return parent_->LossyScale() * localScale_;
}

void Node::SetPosition(const Vec3& position) {
    // Directly under the root, the world position is stored as the local one, which relies on the
    // root keeping an identity transform.
    if (parent_ == nullptr || parent_->parent_ == nullptr) {
        SetLocalPosition(position);
        return;
    }
    SetLocalPosition(Vec3(scene_->parentInverse_.MatrixOf(*parent_) * Vec4(position, 1.0f)));
}

void Node::SetRotation(const Quat& rotation) {
    if (parent_ == nullptr) {
        SetLocalRotation(rotation);
        return;
    }
    SetLocalRotation(scene_->parentInverse_.RotationOf(*parent_) * rotation);
}

void Node::SetEuler(const Vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

const Mat4& Node::LocalToWorld() const {
    UpdateWorld();
    return localToWorld_;
}

Vec3 Node::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Node::InverseTransformPoint(const Vec3& world) const {
    // The inverse is computed anew on each call and exists only if no scale on the way up is zero.
    return Vec3(glm::inverse(LocalToWorld()) * Vec4(world, 1.0f));
}

Vec3 Node::Forward() const {
    return ForwardOf(Rotation());
}
Vec3 Node::Up() const {
    return UpOf(Rotation());
}
Vec3 Node::Right() const {
    return RightOf(Rotation());
}

void Node::MarkTransformDirty() {
    // Both counters grow before the early return below, so a second change to a node that is still
    // dirty is counted too.
    ++transformStamp_;
    ++scene_->transformEpoch_;
    // A dirty node's descendants are dirty already: a child is only ever cleaned together
    // with its parent.
    if (worldDirty_) {
        return;
    }
    worldDirty_ = true;
    for (auto& child : children_) {
        child->MarkTransformDirty();
    }
}

void Node::UpdateWorld() const {
    if (!worldDirty_) {
        return;
    }
    // The rightmost factor applies first: scale, then rotation, then translation. Unrotated, with
    // scale 2 and position 5, a local x of 1 lands at 7.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    if (parent_ != nullptr) {
        // Cleaning the parent first keeps the rule that MarkTransformDirty depends on: no clean
        // node sits below a dirty one.
        parent_->UpdateWorld();
        localToWorld_ = parent_->localToWorld_ * local;
        // Composed from the rotations rather than taken out of the matrix, so scale never mixes
        // into it.
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
}

// -- Hierarchy and components -----------------------------------------------------------------

Node* Node::AppendChild(std::unique_ptr<Node> child) {
    child->parent_ = this;
    // A moved child may still be clean from its old place; its cached transform must not survive
    // under the new parent.
    child->MarkTransformDirty();
    children_.push_back(std::move(child));
    scene_->SubtreeMoved(*children_.back());
    return children_.back().get();
}

std::unique_ptr<Node> Node::DetachChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& owned) { return owned.get() == child; });
    if (it == children_.end()) {
        return nullptr;
    }
    // Ownership leaves the list before the erase, which then removes only an empty pointer and not
    // the node.
    std::unique_ptr<Node> detached = std::move(*it);
    children_.erase(it);
    detached->parent_ = nullptr;
    scene_->SubtreeMoved(*detached);
    return detached;
}

Component* Node::AttachComponent(std::unique_ptr<Component> component) {
    Component* attached = component.get();
    attached->node_ = this;
    // typeid of the dereferenced pointer gives the component's actual class, even though it
    // arrives as a Component. The owner and type are both set before the scene hears of it.
    attached->type_ = TypeRegistry::Global().Find(std::type_index(typeid(*attached)));
    components_.push_back(std::move(component));
    scene_->ComponentAttached(*attached);
    return attached;
}

}  // namespace quiver::engine
