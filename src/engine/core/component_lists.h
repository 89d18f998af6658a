#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quiver::engine {

class Component;
class Node;

/// A scene's components sorted by kind, so that a tick or a frame reads a list instead of
/// searching the whole scene. Every kind any code asks for is known from program start (see
/// `Register`), so a scene makes all its lists when it begins, outside any tick. A list is made
/// again on the next request after a component of its kind was attached or removed, or a
/// subtree holding one moved; in between, reading it costs nothing but the read. Each component
/// type learns its kinds once (the first of its components is asked), so making a list tests a
/// bit per component, not its type.
class ComponentLists {
  public:
    using Matcher = bool (*)(const Component&);
    /// One bit per kind, for the first 64 kinds; later kinds are asked of their matcher.
    using KindSet = std::uint64_t;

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
    /// The subtree under `node` joined, left or moved: the lists of the kinds in it go stale.
    void SubtreeChanged(const Node& node);

  private:
    struct List {
        std::vector<Component*> members;
        bool stale = true;
    };

    static std::vector<Matcher>& Kinds();
    static KindSet KindsOf(const Component& component);
    static KindSet MatchKinds(const Component& component);
    static bool IsOfKind(const Component& component, std::size_t kind);
    static KindSet KindsUnder(const Node& node);
    static void Collect(const Node& node, std::size_t kind, std::vector<Component*>& members);
    void MarkStale(KindSet kinds);
    void Make(std::size_t kind, const Node& root);

    std::vector<List> lists_;
};

}  // namespace quiver::engine
