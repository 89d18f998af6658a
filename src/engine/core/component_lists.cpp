#include "engine/core/component_lists.h"

#include "engine/core/node.h"

namespace quiver::engine {

std::vector<ComponentLists::Matcher>& ComponentLists::Kinds() {
    static std::vector<Matcher> kinds;
    return kinds;
}

std::size_t ComponentLists::Register(Matcher matches) {
    Kinds().push_back(matches);
    return Kinds().size() - 1;
}

const std::vector<Component*>& ComponentLists::Of(std::size_t kind, const Node& root) {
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
    for (std::size_t kind = 0; kind < lists_.size(); ++kind) {
        List& list = lists_[kind];
        if (!list.stale && Kinds()[kind](component)) {
            list.stale = true;
        }
    }
}

void ComponentLists::ChangedAll() {
    for (List& list : lists_) {
        list.stale = true;
    }
}

void ComponentLists::Make(std::size_t kind, const Node& root) {
    if (kind >= lists_.size()) {
        lists_.resize(Kinds().size());
    }
    List& list = lists_[kind];
    list.members.clear();
    Collect(root, Kinds()[kind], list.members);
    list.stale = false;
}

void ComponentLists::Collect(const Node& node, Matcher matches, std::vector<Component*>& members) {
    for (const auto& component : node.components()) {
        if (matches(*component)) {
            members.push_back(component.get());
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Collect(*node.Child(i), matches, members);
    }
}

}  // namespace quiver::engine
