/*
 * Runs a scene's life: builds and copies the node tree, delivers component hooks and drives each
 * tick. A component is first awoken, then switched live and not live as it is enabled or disabled,
 * and started once in a tick; Update is due only while it is live and started. Tree changes mark
 * the update order stale and UpdatePass makes it again, though Instantiate can splice a copy
 * straight in. Destroy only queues handles; FlushDestroyed removes the objects at the end of Tick,
 * so the bare pointers in the update order hold through the pass.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/trace_source.h"
#include "engine/core/type_registry.h"

namespace quiver::engine {
namespace {

constexpr std::size_t kReservedDestroys = 64;

// Leads a pointer to an original to its copy, and returns a pointer to anything outside the copied
// subtree unchanged. It only refers to the map, which must outlive it.
class CopyMap final : public Remapper {
  public:
    explicit CopyMap(const std::unordered_map<const Object*, Object*>& copies) : copies_(copies) {}
    Object* Map(Object* original) const override {
        auto it = copies_.find(original);
        return it != copies_.end() ? it->second : original;
    }

  private:
    const std::unordered_map<const Object*, Object*>& copies_;
};

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<Node>(*this, "")) {
    root_->activeInScene_ = true;
    destroyedNodes_.reserve(kReservedDestroys);
    destroyedComponents_.reserve(kReservedDestroys);
}

// Left to member order, systems_ would be destroyed before root_, being declared after it; the
// body turns that round.
Scene::~Scene() {
    // Systems may refer to components; nodes go first so nothing outlives what it points at.
    root_.reset();
    systems_.clear();
}

Node* Scene::CreateNode(std::string name, Node* parent) {
    Node* target = parent != nullptr ? parent : root_.get();
    Node* node = target->AppendChild(std::make_unique<Node>(*this, std::move(name)));
    // The new node has no components, so no hooks are due and taking over the parent's flag is
    // enough.
    node->activeInScene_ = target->activeInScene_;
    return node;
}

// -- Copies -------------------------------------------------------------------------------------

std::unique_ptr<Node> Scene::CopySubtree(const Node& source,
                                         std::unordered_map<const Object*, Object*>& map,
                                         std::vector<Component*>& copies) {
    auto copy = std::make_unique<Node>(*this, source.name());
    // Nodes and components share one map, so a handle to either kind can be led to its copy.
    map[&source] = copy.get();
    copy->activeSelf_ = source.activeSelf_;
    copy->SetLocalPosition(source.LocalPosition());
    copy->SetLocalRotation(source.LocalRotation());
    copy->SetLocalScale(source.LocalScale());
    for (const auto& component : source.components()) {
        const TypeInfo* type = component->type();
        std::unique_ptr<Component> cloned = type != nullptr ? type->Clone(*component) : nullptr;
        // A component that cannot be cloned is left out and the copying goes on. It never enters
        // the map, so copied handles to it keep pointing at the original.
        if (cloned == nullptr) {
            Log::Write("Instantiate: cannot copy a component of " + source.Path());
            continue;
        }
        map[component.get()] = cloned.get();
        copies.push_back(copy->AttachComponent(std::move(cloned)));
    }
    for (std::size_t i = 0; i < source.ChildCount(); ++i) {
        copy->AppendChild(CopySubtree(*source.Child(i), map, copies));
    }
    return copy;
}

Node* Scene::Instantiate(const Node& source, Node* parent) {
    Node* target = parent != nullptr           ? parent
                   : source.parent_ != nullptr ? source.parent_
                                               : root_.get();
    // Outside the update pass, an order in step with the tree takes the copy in where it goes
    // instead of being made again from the whole tree.
    const bool spliceUpdaters = !updateOrderStale_ && !inUpdatePass_;
    std::unordered_map<const Object*, Object*> originals;
    std::vector<Component*> copies;
    std::unique_ptr<Node> copy = CopySubtree(source, originals, copies);
    // Remapping waits until the whole subtree is copied, because a field may point at something
    // copied later.
    const CopyMap remapper(originals);
    for (Component* component : copies) {
        if (component->type() != nullptr) {
            component->type()->fields().RemapAll(*component, remapper);
        }
    }
    Node* placed = target->AppendChild(std::move(copy));
    // The order's state was read before copying, since ComponentAttached and SubtreeMoved set the
    // stale flag. The splice comes before activation so that each updater has its slot when
    // RefreshDue looks for it, and so that changes made by hooks can mark the order stale again.
    if (spliceUpdaters) {
        SpliceUpdaters(*placed);
    }
    placed->RefreshActiveInScene();
    return placed;
}

void Scene::SpliceUpdaters(const Node& placed) {
    // The copy is its parent's last child: it goes before the first updater past the parent's
    // subtree, the order being in scene order.
    const Node& parent = *placed.parent_;
    // The binary search needs the order to match the tree: the updaters not past the parent's
    // subtree then all come first.
    const auto after = std::partition_point(
        updateOrder_.begin(), updateOrder_.end(), [&parent](const Updater& updater) {
            return !IsPastSubtree(updater.component->node(), parent);
        });
    const auto at = static_cast<std::size_t>(after - updateOrder_.begin());
    const std::size_t end = updateOrder_.size();
    // Collecting appends, and the rotation moves the new entries into place: with at = 2, [p, c,
    // q] becomes [p, c, q, n, m] and then [p, c, n, m, q]. Slots 2 to 4 are then renumbered.
    CollectUpdaters(placed);
    std::rotate(updateOrder_.begin() + static_cast<std::ptrdiff_t>(at),
                updateOrder_.begin() + static_cast<std::ptrdiff_t>(end), updateOrder_.end());
    for (std::size_t slot = at; slot < updateOrder_.size(); ++slot) {
        updateOrder_[slot].component->updateSlot_ = slot;
    }
    dueSlots_.reserve(updateOrder_.size());
    updateOrderStale_ = false;
    dueSlotsStale_ = true;
}

// Both nodes must be in the same tree. With A and B as the root's children 0 and 1, a node under B
// is lifted to B, and 1 > 0 puts it past A's subtree.
bool Scene::IsPastSubtree(const Node& node, const Node& top) {
    // Bring both to one depth; where their lines meet, the order of the children there decides.
    const std::size_t nodeDepth = DepthOf(node);
    const std::size_t topDepth = DepthOf(top);
    const Node* a = &node;
    const Node* b = &top;
    for (std::size_t depth = nodeDepth; depth > topDepth; --depth) {
        a = a->parent_;
    }
    for (std::size_t depth = topDepth; depth > nodeDepth; --depth) {
        b = b->parent_;
    }
    if (a == b) {
        return false;  // `node` is in the subtree, or above it and so before it
    }
    // Both are at equal depth and differ, so their parents meet at the root at the latest.
    while (a->parent_ != b->parent_) {
        a = a->parent_;
        b = b->parent_;
    }
    return a->SiblingIndex() > b->SiblingIndex();
}

std::size_t Scene::DepthOf(const Node& node) {
    std::size_t depth = 0;
    for (const Node* up = node.parent_; up != nullptr; up = up->parent_) {
        ++depth;
    }
    return depth;
}

// -- Destruction --------------------------------------------------------------------------------

void Scene::Destroy(Node* node) {
    if (node != nullptr && node != root_.get()) {
        // Queued as a handle, so a node that was queued twice, or is already gone with its
        // ancestor, reads empty in the flush.
        destroyedNodes_.emplace_back(node);
    }
}

void Scene::Destroy(Component* component) {
    if (component != nullptr) {
        destroyedComponents_.emplace_back(component);
    }
}

void Scene::FlushDestroyed() {
    // Indexed because OnDisable may queue more. Components queued in this loop go in the same
    // flush, as do nodes; a component queued during the node loop below waits for the next tick's
    // flush.
    for (std::size_t i = 0; i < destroyedComponents_.size(); ++i) {
        Component* component = destroyedComponents_[i].Get();
        if (component == nullptr) {
            continue;
        }
        if (component->live_) {
            DeliverDisable(*component);
        }
        // Stopped after OnDisable, so tasks that the hook starts are stopped too.
        scheduler_.StopTasks(*component);
        lists_.Changed(*component);
        // The update order still holds a bare pointer to the component about to be freed; the flag
        // has the order made again before the next pass calls anything.
        updateOrderStale_ = true;
        auto& owned = component->node_->components_;
        std::erase_if(owned, [component](const auto& c) { return c.get() == component; });
    }
    destroyedComponents_.clear();
    for (std::size_t i = 0; i < destroyedNodes_.size(); ++i) {
        Node* node = destroyedNodes_[i].Get();
        if (node == nullptr || node->parent_ == nullptr) {
            continue;
        }
        // The hooks run while the subtree is still attached, so OnDisable can still reach its
        // parents.
        if (node->activeInScene_) {
            DeactivateSubtree(*node);
        }
        Node* parent = node->parent_;
        parent->DetachChild(node);
    }
    destroyedNodes_.clear();
}

void Scene::SubtreeMoved(const Node& node) {
    // A node made just now holds nothing any list keeps.
    if (node.components_.empty() && node.children_.empty()) {
        return;
    }
    lists_.SubtreeChanged(node);
    updateOrderStale_ = true;
}

// -- Lookup -------------------------------------------------------------------------------------

namespace {

bool IsTraceSource(const Component& component) {
    return TraceSource::Of(component) != nullptr;
}

const std::size_t kTraceSources = ComponentLists::Register(&IsTraceSource);

}  // namespace

const std::vector<Component*>& Scene::TraceSources() const {
    return lists_.Of(kTraceSources, *root_);
}

Node* Scene::FindActive(std::string_view name) const {
    // The cast only takes off the const that the walk added; the scene owns its nodes as
    // non-const. The root itself is never a match.
    return const_cast<Node*>(FindActiveUnder(*root_, name));
}

const Node* Scene::FindActiveUnder(const Node& node, std::string_view name) {
    // Under a node inactive in the scene nothing is active: whole layouts are passed over.
    for (const auto& child : node.children_) {
        if (!child->activeInScene_) {
            continue;
        }
        if (child->name() == name) {
            return child.get();
        }
        if (const Node* found = FindActiveUnder(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

Node* Scene::FindAny(std::string_view name) const {
    const Node* found = nullptr;
    auto visit = [&](const Node* node) {
        if (node->name() == name) {
            found = node;
        }
        // Returning true ends the walk, so the first match in scene order is kept.
        return found != nullptr;
    };
    VisitAll(*root_, visit);
    return const_cast<Node*>(found);
}

Node* Scene::FindPath(std::string_view path) const {
    // Both forms would name the root itself, which is not handed out by path.
    if (path.empty() || path == "/") {
        return nullptr;
    }
    return root_->FindChild(path);
}

// -- Lifecycle ----------------------------------------------------------------------------------

void Scene::Begin() {
    if (begun_) {
        return;
    }
    // Set before the hooks run, so that components they attach to active nodes get their own hooks
    // at once through ComponentAttached. The awoken_ and live_ flags keep the two walks from
    // repeating those.
    begun_ = true;
    AwakeSubtree(*root_);
    EnableSubtree(*root_);
    // What the hooks made is in place: every list is made now, not in the first tick that asks.
    lists_.MakeAll(*root_);
    MakeUpdateOrder();
}

void Scene::ActivateSubtree(Node& node) {
    // The flags of the whole subtree are settled before any hook runs. Before Begin that is all
    // that happens, and Begin delivers the hooks later.
    node.SetSubtreeActiveFlags(node.parent_ == nullptr || node.parent_->activeInScene_);
    if (!begun_) {
        return;
    }
    // Creation hooks of the whole subtree first, then activation hooks, each in scene order.
    AwakeSubtree(node);
    EnableSubtree(node);
}

void Scene::DeactivateSubtree(Node& node) {
    // The flags fall first, so a component enabled from inside an OnDisable hook here does not go
    // live again.
    node.SetSubtreeActiveFlags(false);
    if (begun_) {
        DisableSubtree(node);
    }
}

void Scene::AwakeSubtree(Node& node) {
    if (!node.activeInScene_) {
        return;
    }
    // Index loops throughout: hooks may add components and children while we walk.
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        // The vector holds owning pointers, so this reference stays good when a hook's addition
        // makes the vector reallocate.
        Component& component = *node.components_[i];
        if (!component.awoken_) {
            // Set before the call, so a hook that switches its own node off and on does not run
            // Awake twice.
            component.awoken_ = true;
            component.Awake();
            // Components not reached here keep awoken_ false and are woken when the node is next
            // activated.
            if (!node.activeInScene_) {
                return;
            }
        }
    }
    for (std::size_t i = 0; i < node.children_.size(); ++i) {
        AwakeSubtree(*node.children_[i]);
    }
}

void Scene::EnableSubtree(Node& node) {
    if (!node.activeInScene_) {
        return;
    }
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        Component& component = *node.components_[i];
        // An earlier hook may already have enabled this one, and a component whose Awake was
        // skipped must not be enabled.
        if (component.awoken_ && component.enabled_ && !component.live_) {
            DeliverEnable(component);
            if (!node.activeInScene_) {
                return;
            }
        }
    }
    for (std::size_t i = 0; i < node.children_.size(); ++i) {
        EnableSubtree(*node.children_[i]);
    }
}

void Scene::DisableSubtree(Node& node) {
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        Component& component = *node.components_[i];
        // No test of the node's flag here: it is already down, and live_ tells which components
        // are owed OnDisable.
        scheduler_.StopTasks(component);
        if (component.live_) {
            DeliverDisable(component);
        }
    }
    for (std::size_t i = 0; i < node.children_.size(); ++i) {
        DisableSubtree(*node.children_[i]);
    }
}

void Scene::DeliverEnable(Component& component) {
    // Raised before OnEnable, so a component that disables itself in the hook passes the live_
    // test in ComponentEnabledChanged and gets its OnDisable.
    component.live_ = true;
    RefreshDue(component);
    if (!component.started_) {
        // Lets Tick skip the walk of StartPass while nothing waits to start.
        startsPending_ = true;
    }
    component.OnEnable();
}

void Scene::DeliverDisable(Component& component) {
    component.live_ = false;
    RefreshDue(component);
    component.OnDisable();
}

void Scene::ComponentAttached(Component& component) {
    component.createdInPass_ = pass_;
    lists_.Changed(component);
    updateOrderStale_ = true;
    if (!begun_ || !component.node_->activeInScene_) {
        return;
    }
    component.awoken_ = true;
    component.Awake();
    // Awake may have deactivated the node, switched the component off, or already had it enabled
    // through ComponentEnabledChanged, so all three are tested again.
    if (component.node_->activeInScene_ && component.enabled_ && !component.live_) {
        DeliverEnable(component);
    }
}

void Scene::ComponentEnabledChanged(Component& component) {
    // Nothing is lost by returning: EnableSubtree reads enabled_ when the node is next activated.
    if (!begun_ || !component.awoken_ || !component.node_->activeInScene_) {
        return;
    }
    if (component.enabled_ && !component.live_) {
        DeliverEnable(component);
    } else if (!component.enabled_ && component.live_) {
        DeliverDisable(component);
    }
}

// -- Tick ---------------------------------------------------------------------------------------

void Scene::Tick() {
    // Raised first, so what is attached during this tick carries its number. Components attached
    // before the first tick carry 0 and can start in tick 1.
    ++pass_;
    scheduler_.BeginTick(pass_);
    StepSystems(SceneSystem::Stage::kInput);
    if (startsPending_) {
        // Cleared before the walk, because StartPass raises it again for components it puts off.
        startsPending_ = false;
        StartPass(*root_);
    }
    UpdatePass();
    scheduler_.ResumeTasks();
    scheduler_.RunDueCalls();
    StepSystems(SceneSystem::Stage::kLate);
    FlushDestroyed();
}

void Scene::StartPass(Node& node) {
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        Component& component = *node.components_[i];
        if (!component.live_ || component.started_) {
            continue;
        }
        if (component.createdInPass_ == pass_) {
            startsPending_ = true;  // made during this tick: starts on the next
            continue;
        }
        // Marked started and due before Start runs, so the component gets its first Update later
        // in this same tick.
        component.started_ = true;
        RefreshDue(component);
        component.Start();
        // The rest of the node stays unstarted; DeliverEnable raises startsPending_ again when
        // those components go live.
        if (!node.activeInScene_) {
            return;
        }
    }
    for (std::size_t i = 0; i < node.children_.size(); ++i) {
        Node& child = *node.children_[i];
        if (child.activeInScene_) {
            StartPass(child);
        }
    }
}

void Scene::MakeUpdateOrder() {
    updateOrder_.clear();
    CollectUpdaters(*root_);
    // Room for every slot, so MakeDueSlots can fill the list without allocating.
    dueSlots_.reserve(updateOrder_.size());
    updateOrderStale_ = false;
    dueSlotsStale_ = true;
}

void Scene::UpdatePass() {
    if (updateOrderStale_) {
        MakeUpdateOrder();
    }
    if (dueSlotsStale_) {
        MakeDueSlots();
    }
    // The pass walks the order the tree had when it began. What hooks attach meanwhile has not
    // started and waits for the next tick anyway; what they deactivate is no longer live and
    // is passed over; nothing is freed before the tick's end.
    inUpdatePass_ = true;
    for (const std::size_t slot : dueSlots_) {
        updateOrder_[slot].component->Update();
        // With due slots {0, 3, 5}, a change made by slot 3 hands slots 4 and up to the flag test.
        // A component at slot 1 switched on by then waits for the next tick. The list stays stale,
        // so the next pass makes it again.
        if (dueSlotsStale_) {
            // A hook switched a component on or off: the flags tell the rest of the pass.
            UpdateDueFrom(slot + 1);
            break;
        }
    }
    inUpdatePass_ = false;
}

void Scene::MakeDueSlots() {
    dueSlots_.clear();
    for (std::size_t slot = 0; slot < updateOrder_.size(); ++slot) {
        if (updateOrder_[slot].due) {
            dueSlots_.push_back(slot);
        }
    }
    dueSlotsStale_ = false;
}

void Scene::UpdateDueFrom(std::size_t first) {
    for (std::size_t slot = first; slot < updateOrder_.size(); ++slot) {
        // Tested at each step, so further changes by these hooks still count.
        if (updateOrder_[slot].due) {
            updateOrder_[slot].component->Update();
        }
    }
}

void Scene::RefreshDue(const Component& component) {
    const std::size_t slot = component.updateSlot_;
    // The slot may be out of date or belong to another component. Comparing addresses reads
    // nothing through the stored pointer, and a component passed over here gets its flag from
    // CollectUpdaters when the order is made again.
    if (slot >= updateOrder_.size() || updateOrder_[slot].component != &component) {
        return;
    }
    const bool due = component.live_ && component.started_;
    if (updateOrder_[slot].due != due) {
        updateOrder_[slot].due = due;
        dueSlotsStale_ = true;
    }
}

void Scene::CollectUpdaters(const Node& node) {
    for (const auto& component : node.components_) {
        const TypeInfo* type = component->type();
        // Without type information a component is taken to have an Update; a type known to have
        // none stays out of the order.
        if (type == nullptr || type->HasUpdate()) {
            component->updateSlot_ = updateOrder_.size();
            updateOrder_.push_back({component.get(), component->live_ && component->started_});
        }
    }
    for (const auto& child : node.children_) {
        CollectUpdaters(*child);
    }
}

void Scene::StepSystems(SceneSystem::Stage stage) {
    // Indexed because a Step may call Scene::System, which appends; a new system of this stage is
    // then stepped in the same walk.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].second->stage() == stage) {
            systems_[i].second->Step(*this);
        }
    }
}

}  // namespace quiver::engine
