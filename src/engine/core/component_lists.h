#pragma once

#include <vector>

namespace quiver::engine {

class Component;
class Node;

/// A scene's components sorted by kind, so that a tick or a frame reads a list instead of
/// searching the whole scene. A kind's list is made on its first request and made again on the
/// next request after a component of that kind was attached or removed, or a subtree holding
/// components moved; in between, reading it costs nothing but the read.
class ComponentLists {
  public:
    using Matcher = bool (*)(const Component&);

    /// Every component on the tree under `root` that `matches` accepts, active or not, in scene
    /// order. Valid until the next call with a list gone stale.
    const std::vector<Component*>& Of(Matcher matches, const Node& root);
    /// `component` was attached, or is about to be removed.
    void Changed(const Component& component);
    /// A subtree with components joined, left or moved: every list is made again.
    void ChangedAll();

  private:
    struct Kind {
        Matcher matches;
        std::vector<Component*> members;
        bool stale;
    };

    static void Collect(const Node& node, Kind& kind);

    std::vector<Kind> kinds_;
};

}  // namespace quiver::engine
