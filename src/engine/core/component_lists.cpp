/*
 * Keeps one list of components per registered kind and rebuilds a list only when it is requested
 * while stale. A change is turned into a bit set of the kinds it touches, and the lists with those
 * bits are marked stale; the next request walks the tree from the root again. The bit sets are
 * cached on the type and on the component, next to the number of kinds registered at the time, so
 * a later registration causes them to be worked out anew.
 */
#include "engine/core/component_lists.h"

#include "engine/core/node.h"
#include "engine/core/type_registry.h"

namespace quiver::engine {
namespace {

constexpr std::size_t kKindBits = 64;

}  // namespace

// The static is built on the first call, so registrations from static initializers in different
// files work in whatever order those run.
std::vector<ComponentLists::Matcher>& ComponentLists::Kinds() {
    static std::vector<Matcher> kinds;
    return kinds;
}

std::size_t ComponentLists::Register(Matcher matches) {
    Kinds().push_back(matches);
    return Kinds().size() - 1;
}

ComponentLists::KindSet ComponentLists::KindsOf(const Component& component) {
    // Worked out once per type, and kept beside each component: a kind is a matter of type,
    // which never changes. Unregistered types are asked once per component.
    const std::size_t known = Kinds().size();
    // The count serves as the cache's version: kinds are only appended, so an equal count means an
    // unchanged list of matchers.
    if (component.kindsKnown_ != known) {
        const TypeInfo* type = component.type();
        if (type == nullptr) {
            component.kinds_ = MatchKinds(component);
        } else {
            if (type->listKindsKnown_ != known) {
                type->listKinds_ = MatchKinds(component);
                type->listKindsKnown_ = known;
            }
            component.kinds_ = type->listKinds_;
        }
        component.kindsKnown_ = known;
    }
    return component.kinds_;
}

ComponentLists::KindSet ComponentLists::MatchKinds(const Component& component) {
    const std::vector<Matcher>& kinds = Kinds();
    KindSet set = 0;
    // Stops at 64 because shifting a 64-bit value by 64 or more is undefined; later kinds get no
    // bit.
    for (std::size_t kind = 0; kind < kinds.size() && kind < kKindBits; ++kind) {
        if (kinds[kind](component)) {
            set |= KindSet{1} << kind;
        }
    }
    return set;
}

bool ComponentLists::IsOfKind(const Component& component, std::size_t kind) {
    // Must come before the shift below, which is only defined for kinds 0 to 63.
    if (kind >= kKindBits) {
        return Kinds()[kind](component);
    }
    return (KindsOf(component) & (KindSet{1} << kind)) != 0;
}

const std::vector<Component*>& ComponentLists::Of(std::size_t kind, const Node& root) {
    // A kind beyond the end of `lists_` has no entry yet and is treated like a stale one.
    if (kind >= lists_.size() || lists_[kind].stale) {
        Make(kind, root);
    }
    return lists_[kind].members;
}

void ComponentLists::MakeAll(const Node& root) {
    for (std::size_t kind = 0; kind < Kinds().size(); ++kind) {
        if (kind >= lists_.size() || lists_[kind].stale) {
            Make(kind, root);
        }
    }
}

void ComponentLists::Changed(const Component& component) {
    MarkStale(KindsOf(component));
}

void ComponentLists::SubtreeChanged(const Node& node) {
    MarkStale(KindsUnder(node));
}

ComponentLists::KindSet ComponentLists::KindsUnder(const Node& node) {
    KindSet set = 0;
    for (const auto& component : node.components()) {
        set |= KindsOf(*component);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        set |= KindsUnder(*node.Child(i));
    }
    return set;
}

void ComponentLists::MarkStale(KindSet kinds) {
    for (std::size_t kind = 0; kind < lists_.size(); ++kind) {
        // Kinds past the bits have no bit to tell: their lists are made again on any change.
        if (kind >= kKindBits || (kinds & (KindSet{1} << kind)) != 0) {
            // Only the flag changes here. The old pointers stay in `members` until `Make` runs,
            // and may by then point at destroyed components.
            lists_[kind].stale = true;
        }
    }
}

void ComponentLists::Make(std::size_t kind, const Node& root) {
    if (kind >= lists_.size()) {
        // Makes room for every registered kind at once; new entries start out stale. Growing can
        // move the existing lists, so the reference below is taken only afterwards.
        lists_.resize(Kinds().size());
    }
    List& list = lists_[kind];
    list.members.clear();
    Collect(root, kind, list.members);
    list.stale = false;
}

// A node's own components come first, then each child's subtree in child order; this depth-first
// walk is what gives the lists their order.
void ComponentLists::Collect(const Node& node, std::size_t kind, std::vector<Component*>& members) {
    for (const auto& component : node.components()) {
        if (IsOfKind(*component, kind)) {
            members.push_back(component.get());
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Collect(*node.Child(i), kind, members);
    }
}

}  // namespace quiver::engine
