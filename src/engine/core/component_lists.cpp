#include "engine/core/component_lists.h"

#include "engine/core/node.h"

namespace quiver::engine {

const std::vector<Component*>& ComponentLists::Of(Matcher matches, const Node& root) {
    Kind* kind = nullptr;
    for (Kind& known : kinds_) {
        if (known.matches == matches) {
            kind = &known;
            break;
        }
    }
    if (kind == nullptr) {
        kind = &kinds_.emplace_back(Kind{matches, {}, true});
    }
    if (kind->stale) {
        kind->members.clear();
        Collect(root, *kind);
        kind->stale = false;
    }
    return kind->members;
}

void ComponentLists::Changed(const Component& component) {
    for (Kind& kind : kinds_) {
        if (!kind.stale && kind.matches(component)) {
            kind.stale = true;
        }
    }
}

void ComponentLists::ChangedAll() {
    for (Kind& kind : kinds_) {
        kind.stale = true;
    }
}

void ComponentLists::Collect(const Node& node, Kind& kind) {
    for (const auto& component : node.components()) {
        if (kind.matches(*component)) {
            kind.members.push_back(component.get());
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Collect(*node.Child(i), kind);
    }
}

}  // namespace quiver::engine
