#pragma once

#include <cstddef>
#include <vector>

namespace quiver::engine {

class Component;
class Node;

/// A scene's components sorted by kind, so that a tick or a frame reads a list instead of
/// searching the whole scene. Every kind any code asks for is known from program start (see
/// `Register`), so a scene makes all its lists when it begins, outside any tick. A list is made
/// again on the next request after a component of its kind was attached or removed, or a
/// subtree holding components moved; in between, reading it costs nothing but the read.
class ComponentLists {
  public:
    using Matcher = bool (*)(const Component&);

    /// Adds a kind to the program's list of kinds and returns its number. Called while the
    /// program starts, from the initializer of a static, once per kind.
    static std::size_t Register(Matcher matches);

    /// Every component of kind `kind` on the tree under `root`, active or not, in scene order.
    /// Valid until the next call with a list gone stale.
    const std::vector<Component*>& Of(std::size_t kind, const Node& root);
    /// Makes every kind's list that is stale.
    void MakeAll(const Node& root);
    /// `component` was attached, or is about to be removed.
    void Changed(const Component& component);
    /// A subtree with components joined, left or moved: every list is made again.
    void ChangedAll();

  private:
    struct List {
        std::vector<Component*> members;
        bool stale = true;
    };

    static std::vector<Matcher>& Kinds();
    static void Collect(const Node& node, Matcher matches, std::vector<Component*>& members);
    void Make(std::size_t kind, const Node& root);

    std::vector<List> lists_;
};

}  // namespace quiver::engine
